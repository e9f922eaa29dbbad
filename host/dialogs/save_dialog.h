#pragma once
// The system's standard dialog for saving a file under a name of the user's
// choice.
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pixmora::host {

// One line of the dialog's type list: its caption and its endings ("*.jpg;*.jpeg").
struct SaveFileType {
    std::string caption;
    std::string patterns;
    std::string ending;  // added to a name typed without one (".jpg")
};

// Asks for a file name, modal to `owner`, offering the types (the first
// chosen at first) and starting with `suggestedName`; a name typed without an
// ending gets the ending of the type chosen in the list. The full path
// (UTF-8), or "" when the dialog was cancelled.
std::string askSavePath(HWND owner, const std::vector<SaveFileType>& types, std::string_view suggestedName);

// Replaces the dialog, for tests: the hook receives the suggested name and
// gives the path the user would have chosen ("" = cancelled). An empty hook
// restores the dialog.
using SaveDialogHook = std::function<std::string(const std::string& suggestedName)>;
void setSaveDialogHook(SaveDialogHook hook);

}  // namespace pixmora::host
