#pragma once
// Writing several files as one: either every file of the set is written, or
// none is and everything in its place is as it was.
#include <windows.h>

#include <string>
#include <vector>

#include "base/shared_types.h"

namespace pixmora {

// A file that was at a target and could not be given its name back after a
// failure: where it was, and where it was left.
struct FileLeftAside {
    std::string original;
    std::string leftAt;
};

struct FileSetOutcome {
    bool written = false;
    DWORD error = ERROR_SUCCESS;  // the Windows error when not written
    std::string failedPath;       // the file it came from
    // The error in words for the user (writeFailureReason), followed by what
    // the roll-back could not undo, naming each file.
    std::string reason;
    std::vector<FileLeftAside> notPutBack;  // files that were there, left under another name
    std::vector<std::string> notRemoved;    // files of the set the roll-back could not delete
};

// Writes contents[k] to paths[k] for every k, whole: every file goes to a
// temporary name beside its target first, and only when all are on disk are
// they renamed to their names. Files already there are set aside while the
// new ones go into place, and deleted only when all are in place; a failure
// at any step deletes whatever of the set was written and puts back what was
// set aside, so it leaves no part of the set and harms no file that was there.
// Every step of that roll-back is checked and it goes on past one that fails:
// a file it could not put back or delete is named in the outcome.
// A read-only file or a folder with a file's name is not replaced: nothing is
// written then.
FileSetOutcome saveFileSet(const std::vector<std::string>& paths, const std::vector<ByteArray>& contents);

}  // namespace pixmora
