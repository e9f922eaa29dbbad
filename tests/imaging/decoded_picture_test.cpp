// Pictures decoded from a copy of their file's bytes: the file stays free,
// its stamp tells one version from the next, and several decode at once.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "base/whole_file.h"
#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

using testing::textPath;

// Each test gets its own temporary folder, and write() puts a picture of one colour in it and
// returns its path as text; writing the same name again replaces that file.
class DecodedPictureTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, int width, int height, std::uint32_t argb, const char* format) {
        const std::string path = folder.file(name);
        testing::writePicture(textPath(path), testing::solidPicture(width, height, argb), format);
        return path;
    }
    testing::TemporaryFolder folder;
};

TEST_F(DecodedPictureTest, TellsWhatThePictureIsAndLeavesItsFileFree) {
    const std::string path = write("a.png", 30, 20, 0xFF102030, kPngFormatText);
    const auto picture = DecodedPicture::decode(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->rawFormat(), kPngFormatText);
    EXPECT_EQ(picture->pixelWidth(), 30);
    EXPECT_EQ(picture->pixelHeight(), 20);
    EXPECT_EQ(picture->dimension().width, 30.0f);
    ASSERT_TRUE(picture->bitmap());
    EXPECT_EQ(picture->bitmap()->bitmapGetPixel(5, 5), 0xFF102030u);
    // At three bytes a pixel the 30 x 20 picture needs at least 1800 bytes, so the reported size
    // must count the decoded pixels.
    EXPECT_GE(picture->memorySize(), 30u * 20u * 3u);
    // The file can be replaced and removed while its picture is kept.
    HANDLE file = CreateFileW(textPath(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // The file is opened for writing with no sharing, which succeeds only if no handle is still
    // held on it, so the kept picture must come from a copy of the bytes.
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(DeleteFileW(textPath(path).c_str()));
    // The corner pixel at 29, 19 is still read after the file is deleted.
    EXPECT_EQ(picture->bitmap()->bitmapGetPixel(29, 19), 0xFF102030u);
}

TEST_F(DecodedPictureTest, TheStampChangesWithTheFile) {
    const std::string path = write("b.bmp", 10, 10, 0xFF000000, kBmpFormatText);
    const auto before = fileStampAt(path);
    ASSERT_TRUE(before);
    EXPECT_EQ(fileStampAt(path), before);
    EXPECT_EQ(DecodedPicture::decode(path)->stamp(), *before);
    // Same size, other content, a later write time.
    FILETIME later{};
    // Adding one to the high word moves the write time about 429 seconds past now, so the new
    // stamp differs from the first even though the size is the same.
    GetSystemTimeAsFileTime(&later);
    write("b.bmp", 10, 10, 0xFFFFFFFF, kBmpFormatText);
    HANDLE file = CreateFileW(textPath(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    later.dwHighDateTime += 1;
    SetFileTime(file, nullptr, nullptr, &later);
    CloseHandle(file);
    const auto after = fileStampAt(path);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->size, before->size);
    EXPECT_NE(*after, *before);
    EXPECT_FALSE(fileStampAt(folder.file("missing.png")));
    // A missing file and a folder both give no stamp.
    EXPECT_FALSE(fileStampAt(testing::pathText(folder.path())));
}

// Past the 260 characters a path may have without the long-path form.
TEST_F(DecodedPictureTest, APictureAtAPathOfThreeHundredCharactersDecodes) {
    const std::wstring inner = folder.path().wstring() + L"\\" + std::wstring(200, L'd');
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + inner).c_str(), nullptr));
    // The 5 leaves room for the backslash and ".png": an inner path of 250 characters gets 44 p's,
    // and 250 + 1 + 44 + 4 = 299.
    const std::wstring name = inner + L"\\" + std::wstring(299 - inner.size() - 5, L'p') + L".png";
    ASSERT_EQ(name.size(), 299u);
    testing::writeWholeFile(L"\\\\?\\" + name,
                            testing::encodePicture(testing::solidPicture(12, 7, 0xFF405060), kPngFormatText));
    // decode and fileStampAt are given the plain path without the prefix.
    const std::string path = testing::pathText(name);
    const auto picture = DecodedPicture::decode(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 12);
    EXPECT_EQ(picture->bitmap()->bitmapGetPixel(11, 6), 0xFF405060u);
    EXPECT_EQ(fileStampAt(path), picture->stamp());
}

TEST_F(DecodedPictureTest, DecodesSeveralAtOnceAndOnceForAPathGivenTwice) {
    // Nine inputs: five pictures of widths 20 to 24, a two-byte file that is no picture, no path,
    // a missing file, and the second path again.
    std::vector<std::optional<std::string>> paths;
    for (int i = 0; i < 5; ++i)
        paths.push_back(write("p" + std::to_string(i) + ".png", 20 + i, 10, 0xFF000000u + i, kPngFormatText));
    const std::string text = folder.file("text.png");
    testing::writeWholeFile(textPath(text), ByteArray{'n', 'o'});
    paths.push_back(text);
    paths.push_back(std::nullopt);
    paths.push_back(folder.file("missing.png"));
    paths.push_back(paths[1]);
    const DecodedPictures pictures = decodePictures(paths);
    ASSERT_EQ(pictures.size(), paths.size());
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(pictures[i]) << i;
        EXPECT_EQ(pictures[i]->pixelWidth(), 20 + i);
        EXPECT_EQ(pictures[i]->bitmap()->bitmapGetPixel(0, 0), 0xFF000000u + i);
    }
    EXPECT_FALSE(pictures[5]);
    EXPECT_FALSE(pictures[6]);
    EXPECT_FALSE(pictures[7]);
    // The repeated path's entry equals its first one, as it is decoded once.
    EXPECT_EQ(pictures[8], pictures[1]);
}

TEST_F(DecodedPictureTest, AMetafileIsKeptAsAPlainPicture) {
    const std::string path = folder.file("drawing.emf");
    // The metafile is written to the path; deleting the handle once it is closed leaves the file
    // on disk.
    HDC dc = CreateEnhMetaFileW(nullptr, textPath(path).c_str(), nullptr, nullptr);
    Rectangle(dc, 0, 0, 40, 30);
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    const auto picture = DecodedPicture::decode(path);
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->bitmap());
    EXPECT_TRUE(picture->image().isValid());
    EXPECT_EQ(picture->image().getImageType(), 2);
}

}  // namespace
}  // namespace pixmora
