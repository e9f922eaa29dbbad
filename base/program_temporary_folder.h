#pragma once
// The program's own folder for files it makes while it runs (pictures taken
// from the clipboard): one per process under the user's temporary folder, made
// when first asked for and removed with all it holds when the program ends.
#include <string>
#include <string_view>

namespace pixmora {

// The folder's path (UTF-8), made when it is not there yet; "" when it cannot
// be made.
std::string programTemporaryFolder();

// A path in the folder for a new file, with the given ending (".png"): a
// name not given before in this run; "" when the folder cannot be made.
std::string newProgramTemporaryFile(std::string_view ending);

// Removes the folder and every file in it; harmless when there is none.
void removeProgramTemporaryFolder();

}  // namespace pixmora
