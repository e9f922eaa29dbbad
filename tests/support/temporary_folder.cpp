/*
 * Makes a uniquely named folder under the system temporary folder for the life of a
 * TemporaryFolder, and offers helpers that move whole files in and out as bytes and turn paths
 * into UTF-8 text and back.
 */
#include "tests/support/temporary_folder.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace pixmora::testing {

// A name already taken makes create_directory return false, so the loop tries again with the
// counter one higher; the counter is shared by every folder this process makes, so two made within
// one tick still differ.
TemporaryFolder::TemporaryFolder() {
    static unsigned counter = 0;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("pixmora-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                                 std::to_string(GetTickCount()) + "-" + std::to_string(++counter));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
}

TemporaryFolder::~TemporaryFolder() {
    // Every step reports to `ignored` instead of throwing, so the destructor never throws, and a
    // folder already gone ends the walk at once.
    std::error_code ignored;
    // Read-only files left by a test would stop the removal.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::file(std::string_view name) const { return pathText(path_ / textPath(name)); }

std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path textPath(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A file that can't be opened gives an empty array.
ByteArray readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return ByteArray(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeWholeFile(const std::filesystem::path& path, const ByteArray& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string windowsPath(std::string_view path) {
    std::string converted(path);
    // "/work/a/b.png" becomes "Z:\work\a\b.png"; empty text, or text not starting with '/', comes
    // back as it was.
    if (converted.empty() || converted[0] != '/') return converted;
    converted = "Z:" + converted;
    std::replace(converted.begin(), converted.end(), '/', '\\');
    return converted;
}

}  // namespace pixmora::testing
