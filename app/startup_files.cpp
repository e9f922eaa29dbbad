#include "app/startup_files.h"

#include <shellapi.h>

#include <algorithm>
#include <cstddef>

#include "base/runtime_binding.h"
#include "base/text_conversion.h"
#include "base/unique_handle.h"
#include "host/dialogs/message_box.h"
#include "intake/drop_routing.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

PIXMORA_BIND(L"shell32.dll", CommandLineToArgvW);

// The argument list CommandLineToArgvW allocates, released with LocalFree.
struct ArgumentListTraits {
    using Handle = wchar_t**;
    static Handle empty() { return nullptr; }
    static void close(Handle list) { LocalFree(list); }
};
using UniqueArgumentList = UniqueHandle<ArgumentListTraits>;

// The path made full against the current folder, so that a relative argument
// names the same file later; the path as given when that fails.
std::wstring fullPath(const wchar_t* path) {
    const DWORD needed = GetFullPathNameW(path, 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD written = GetFullPathNameW(path, needed, full.data(), nullptr);
    if (written == 0 || written >= needed) return path;
    full.resize(written);
    return full;
}

}  // namespace

std::vector<std::string> commandLineFiles(const wchar_t* commandLine) {
    std::vector<std::string> files;
    // An empty command line would make CommandLineToArgvW name the program itself.
    if (!commandLine || !*commandLine) return files;
    int count = 0;
    const UniqueArgumentList arguments(CommandLineToArgvW(commandLine, &count));
    if (!arguments) return files;
    for (int i = 1; i < count; ++i)
        if (*arguments.get()[i]) files.push_back(wideToText(fullPath(arguments.get()[i])));
    return files;
}

std::string tooManyStartupFilesMessage(std::size_t given) {
    return "一次最多只能放入 " + std::to_string(ui::kSlotCount) + " 张图片，共收到 " + std::to_string(given) +
           " 张：已按顺序放入前 " + std::to_string(ui::kSlotCount) + " 张，其余的没有放入。";
}

void openStartupFiles(const std::vector<std::string>& paths) {
    // As a drop of the first four on slot 1, so the status line speaks of them all.
    const std::size_t taken = std::min(paths.size(), ui::kSlotCount);
    fillSlotsFrom(0, {paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(taken)});
    if (paths.size() > ui::kSlotCount) host::showMessage(tooManyStartupFilesMessage(paths.size()));
}

}  // namespace pixmora
