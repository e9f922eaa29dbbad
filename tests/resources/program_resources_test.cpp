// The version information and the icon both executables carry, read back the
// way Explorer reads them: the version through the version API, the icon
// from the executable's resources.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "base/text_conversion.h"
#include "host/window/main_window.h"
#include "program_version.h"
#include "tests/support/temporary_folder.h"

namespace pixmora {
namespace {

// A Linux path of the build as Wine names it.
std::wstring wideWindowsPath(std::string_view path) { return toWideText(testing::windowsPath(path)); }

// Pairs an executable's build path, which the build supplies as a macro, with the file name its
// version block must report as OriginalFilename.
struct Executable {
    const char* path;
    const char* fileName;
};
// Both tests loop over these two entries under a SCOPED_TRACE naming the file, so a failure tells
// which executable it came from.
const Executable kExecutables[] = {{PIXMORA_WINDOW_EXE, "Pixmora.exe"}, {PIXMORA_CLI_EXE, "pixmora-cli.exe"}};

// Holds a copy of a file's whole version resource; every query reads from that copy, so the file
// is read only once.
class VersionBlock {
public:
    explicit VersionBlock(const std::wstring& file) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
        // A size of 0 means the file has no version resource; the block stays empty and present()
        // reports false.
        if (size == 0) return;
        block_.resize(size);
        // A failed read clears the block rather than leaving a buffer of zeros that present()
        // would take for data.
        if (!GetFileVersionInfoW(file.c_str(), 0, size, block_.data())) block_.clear();
    }
    bool present() const { return !block_.empty(); }
    // A value of the US English, Unicode string table; "" when missing.
    std::string text(const wchar_t* name) const {
        // The query names the string table by language and code page; a file whose strings sit
        // only in another table gives "" for every name.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(block_.data(), query.c_str(), &value, &length) || !value) return "";
        return wideToText(static_cast<const wchar_t*>(value));
    }
    const VS_FIXEDFILEINFO* fixed() const {
        void* value = nullptr;
        UINT length = 0;
        // The root query "\\" yields the fixed part; a value shorter than the structure counts as
        // absent, so callers never read past its end.
        if (!VerQueryValueW(block_.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

private:
    std::vector<BYTE> block_;
};

// "major.minor.patch.0" of a fixed version's two halves.
std::string versionText(DWORD high, DWORD low) {
    char text[64];
    std::snprintf(text, sizeof text, "%lu.%lu.%lu.%lu", static_cast<unsigned long>(HIWORD(high)),
                  static_cast<unsigned long>(LOWORD(high)), static_cast<unsigned long>(HIWORD(low)),
                  static_cast<unsigned long>(LOWORD(low)));
    return text;
}

TEST(ProgramResources, VersionInformationCarriesTheProjectVersion) {
    // An empty version macro would let the text comparisons below pass on files that carry empty
    // strings.
    ASSERT_STRNE(PIXMORA_VERSION_TEXT, "");
    for (const Executable& executable : kExecutables) {
        SCOPED_TRACE(executable.fileName);
        const VersionBlock version(wideWindowsPath(executable.path));
        ASSERT_TRUE(version.present());
        EXPECT_EQ(version.text(L"CompanyName"), "Pixmora");
        EXPECT_EQ(version.text(L"ProductName"), "Pixmora");
        EXPECT_EQ(version.text(L"FileVersion"), PIXMORA_VERSION_TEXT);
        EXPECT_EQ(version.text(L"ProductVersion"), PIXMORA_VERSION_TEXT);
        EXPECT_EQ(version.text(L"OriginalFilename"), executable.fileName);
        EXPECT_NE(version.text(L"FileDescription").find("Pixmora"), std::string::npos);
        EXPECT_NE(version.text(L"LegalCopyright").find("MIT License"), std::string::npos);
        const VS_FIXEDFILEINFO* fixed = version.fixed();
        ASSERT_NE(fixed, nullptr);
        // The signature shows that the root value really is a fixed file info structure.
        EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
        // The macro holds three parts; the literal ".0" is pasted on because the fixed version
        // always has four.
        EXPECT_EQ(versionText(fixed->dwFileVersionMS, fixed->dwFileVersionLS), PIXMORA_VERSION_TEXT ".0");
        EXPECT_EQ(versionText(fixed->dwProductVersionMS, fixed->dwProductVersionLS), PIXMORA_VERSION_TEXT ".0");
        EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    }
}

// An icon group's directory as stored in the resource.
#pragma pack(push, 2)
struct IconGroupEntry {
    // The byte holds sizes up to 255, so a 256-pixel frame is stored as 0; the loop below maps it
    // back.
    BYTE width;  // 0 for 256
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
struct IconGroupHeader {
    WORD reserved;
    WORD type;  // 1: icons
    WORD count;
};
#pragma pack(pop)

// Every frame of the program's icon group must be square and 32 bits a pixel, and the set of sizes
// must be exactly the five listed.
TEST(ProgramResources, TheIconHasEveryFrameSize) {
    for (const Executable& executable : kExecutables) {
        SCOPED_TRACE(executable.fileName);
        // Loaded as a data file and image resource, the executable's resources are read without
        // running any of its code.
        HMODULE module = LoadLibraryExW(wideWindowsPath(executable.path).c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr);
        HRSRC found = FindResourceW(module, host::kProgramIconName, RT_GROUP_ICON);
        ASSERT_NE(found, nullptr);
        const auto* header = static_cast<const IconGroupHeader*>(LockResource(LoadResource(module, found)));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->type, 1);
        // The entries follow the six-byte header directly, which is why both structures are packed
        // to two bytes.
        const auto* entries = reinterpret_cast<const IconGroupEntry*>(header + 1);
        std::set<int> sizes;
        for (WORD i = 0; i < header->count; ++i) {
            const int width = entries[i].width ? entries[i].width : 256;
            const int height = entries[i].height ? entries[i].height : 256;
            EXPECT_EQ(width, height);
            EXPECT_EQ(entries[i].bitCount, 32);
            sizes.insert(width);
        }
        // A std::set drops duplicates, so two frames of one size still pass as long as the set of
        // sizes matches.
        EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 256}));
        // The frames load as icons of their size.
        for (const int size : {16, 32, 48, 256}) {
            SCOPED_TRACE(size);
            auto* icon = static_cast<HICON>(LoadImageW(module, host::kProgramIconName, IMAGE_ICON, size, size, 0));
            ASSERT_NE(icon, nullptr);
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon, &info));
            BITMAP colour{};
            // Only the colour bitmap's width is checked; LoadImageW picks the frame from the
            // requested size.
            GetObjectW(info.hbmColor, sizeof colour, &colour);
            EXPECT_EQ(colour.bmWidth, size);
            // GetIconInfo hands back two new bitmaps that the caller owns, so both are deleted
            // along with the icon.
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(icon);
        }
        FreeLibrary(module);
    }
}

}  // namespace
}  // namespace pixmora
