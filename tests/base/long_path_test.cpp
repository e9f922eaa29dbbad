#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "base/long_path.h"

namespace pixmora {
namespace {

TEST(ExtendedLengthPath, FullPathsWithThePrefix) {
    wchar_t current[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, current), 0u);
    std::wstring here = current;
    // The current directory ends in a separator only at a drive root, so one is added only when
    // missing.
    if (here.back() != L'\\') here += L'\\';
    struct Case {
        const wchar_t* path;
        std::wstring expected;
    };
    for (const Case& c : {
             Case{L"C:\\a\\b.JPG", L"\\\\?\\C:\\a\\b.JPG"},
             Case{L"C:/a/./x/../b.JPG", L"\\\\?\\C:\\a\\b.JPG"},
             Case{L"\\\\server\\share\\拼接图_abc123.JPG", L"\\\\?\\UNC\\server\\share\\拼接图_abc123.JPG"},
             Case{L"\\\\?\\C:\\already\\long.JPG", L"\\\\?\\C:\\already\\long.JPG"},
             Case{L"\\\\.\\pipe\\x", L"\\\\.\\pipe\\x"},
             Case{L"relative.JPG", L"\\\\?\\" + here + L"relative.JPG"},
             Case{L"", L""},
         }) {
        EXPECT_EQ(extendedLengthPath(c.path), c.expected);
    }
}

}  // namespace
}  // namespace pixmora
