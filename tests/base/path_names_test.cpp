/*
 * Checks the path-splitting helpers against tables of paths. folderOf, fileNameOf, fileStemOf and
 * fileExtensionOf split a path on either kind of separator, and fileTitleOf gives a slot label's
 * text. withoutTrailingSeparators trims a path's end, and pathInFolder joins a name to a folder.
 * Roots such as "D:\", "\" and "\\?\C:\" keep their separator in every table, and a dot in a
 * folder's name never starts an ending.
 */
#include <gtest/gtest.h>

#include <utility>

#include "base/path_names.h"

namespace pixmora {
namespace {

TEST(PathNames, FolderNameStemAndEnding) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* stem;
        const char* ending;
    };
    // Each row reads path, folder, name, stem, ending. Only a dot in the last name starts an
    // ending, so "C:\pics.d\noext" has none, and a leading dot as in ".hidden" belongs to the
    // stem. Doubled separators before a name collapse, so "D:\\p.JPG" still has the folder "D:\".
    const Case cases[] = {
        {"C:\\pics\\a.b.png", "C:\\pics", "a.b.png", "a.b", ".png"},
        {"C:/pics/photo.JPG", "C:/pics", "photo.JPG", "photo", ".JPG"},
        {"C:\\pics/mixed\\p.gif", "C:\\pics/mixed", "p.gif", "p", ".gif"},
        {"plain.gif", "", "plain.gif", "plain", ".gif"},
        {"C:\\pics\\README", "C:\\pics", "README", "README", ""},
        {"C:\\pics.d\\noext", "C:\\pics.d", "noext", "noext", ""},
        {"C:\\x.y\\a.b\\photo", "C:\\x.y\\a.b", "photo", "photo", ""},
        {"E:\\x\\.hidden", "E:\\x", ".hidden", ".hidden", ""},
        {"E:\\x\\.hidden.png", "E:\\x", ".hidden.png", ".hidden", ".png"},
        {"E:\\x\\v1.2 final", "E:\\x", "v1.2 final", "v1.2 final", ""},
        {"E:\\x\\name.", "E:\\x", "name.", "name", "."},
        {"C:\\pics\\", "C:\\pics", "", "", ""},
        {"C:\\pics//", "C:\\pics", "", "", ""},
        {"D:\\p.JPG", "D:\\", "p.JPG", "p", ".JPG"},
        {"D:\\\\p.JPG", "D:\\", "p.JPG", "p", ".JPG"},
        {"D:\\", "D:\\", "", "", ""},
        {"D:p.png", "D:", "p.png", "p", ".png"},
        {"\\p.png", "\\", "p.png", "p", ".png"},
        {"\\\\server\\share\\p.png", "\\\\server\\share", "p.png", "p", ".png"},
        {"\\\\?\\C:\\p.png", "\\\\?\\C:\\", "p.png", "p", ".png"},
        {"D:\\图片\\风景照.jpeg", "D:\\图片", "风景照.jpeg", "风景照", ".jpeg"},
        {"D:\\ทดสอบ\\ภาพ🙂.png", "D:\\ทดสอบ", "ภาพ🙂.png", "ภาพ🙂", ".png"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(folderOf(c.path), c.folder);
        EXPECT_EQ(fileNameOf(c.path), c.name);
        EXPECT_EQ(fileStemOf(c.path), c.stem);
        EXPECT_EQ(fileExtensionOf(c.path), c.ending);
        // Whatever the split, the path without its ending plus the ending gives back the whole
        // path: "name." is "name" plus ".".
        EXPECT_EQ(std::string(withoutFileEnding(c.path)) + c.ending, c.path);
    }
}

// A slot's label: the name without the ending Windows finds in it, which
// takes a name of an ending alone as all ending.
TEST(PathNames, TitleAsASlotLabelShowsIt) {
    // Unlike fileStemOf, the title of ".hidden" is empty, because the whole name counts as its
    // ending. ".hidden.png" keeps ".hidden", and ". x" is kept whole.
    const std::pair<const char*, const char*> cases[] = {
        {"E:\\x\\.hidden", ""},       {"E:\\x\\.hidden.png", ".hidden"}, {"E:\\x\\v1.2 final", "v1.2 final"},
        {"C:\\pics\\a.b.png", "a.b"}, {"C:\\pics\\README", "README"},    {"D:\\图片\\风景照.jpeg", "风景照"},
        {"E:\\x\\. x", ". x"},
    };
    for (const auto& [path, title] : cases) EXPECT_EQ(fileTitleOf(path), title) << path;
}

TEST(PathNames, TrailingSeparatorsGoShortOfARoot) {
    struct Case {
        const char* path;
        const char* trimmed;
    };
    // Runs of either separator go from the end, but never a root's last one: "D:\\" becomes "D:\"
    // and "//" stops at "/".
    const Case cases[] = {
        {"D:\\a\\", "D:\\a"}, {"D:\\a/\\//", "D:\\a"},
        {"D:\\a", "D:\\a"},   {"D:\\", "D:\\"},
        {"D:\\\\", "D:\\"},   {"\\", "\\"},
        {"//", "/"},          {"\\\\?\\C:\\", "\\\\?\\C:\\"},
        {"图片\\", "图片"},   {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(withoutTrailingSeparators(c.path), c.trimmed) << c.path;
}

TEST(PathNames, ANameInAFolderHasOneSeparatorBeforeIt) {
    struct Case {
        const char* folder;
        const char* path;
    };
    // The folder's trailing separators are trimmed before one backslash goes in. A root or a bare
    // drive such as "D:" gets none, and an empty folder gives the name alone.
    const Case cases[] = {
        {"D:\\切片", "D:\\切片\\p_1.png"},
        {"D:\\切片\\", "D:\\切片\\p_1.png"},
        {"D:/a//", "D:/a\\p_1.png"},
        {"D:\\", "D:\\p_1.png"},
        {"D:", "D:p_1.png"},
        {"\\", "\\p_1.png"},
        {"\\\\?\\C:\\x", "\\\\?\\C:\\x\\p_1.png"},
        {"\\\\?\\C:\\", "\\\\?\\C:\\p_1.png"},
        {"D:\\Documents\\\\", "D:\\Documents\\p_1.png"},
        {"\\\\server\\share\\", "\\\\server\\share\\p_1.png"},
        {"", "p_1.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(pathInFolder(c.folder, "p_1.png"), c.path) << c.folder;
}

}  // namespace
}  // namespace pixmora
