// Pictures kept decoded between compositions: given again while their file is
// unchanged, decoded again when it changed, bounded, and let go on request.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/whole_file.h"
#include "imaging/gdiplus_api.h"
#include "imaging/guid_text.h"
#include "state/kept_pictures.h"
#include "tests/support/stand_in.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

using testing::textPath;

class KeptPicturesTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, int width, std::uint32_t argb) {
        const std::string path = folder.file(name);
        testing::writePicture(textPath(path), testing::solidPicture(width, 10, argb), kBmpFormatText);
        return path;
    }
    // Moves the file's last write time on, as a later save would.
    void touch(const std::string& path, int seconds) {
        HANDLE file = CreateFileW(textPath(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        FILETIME time{};
        GetFileTime(file, nullptr, nullptr, &time);
        ULARGE_INTEGER value{{time.dwLowDateTime, time.dwHighDateTime}};
        value.QuadPart += 10000000ull * seconds;
        time = {value.LowPart, value.HighPart};
        SetFileTime(file, nullptr, nullptr, &time);
        CloseHandle(file);
    }
    // Writes the bytes over the file in place, so that it stays the same file,
    // and puts its last write time back, as a copy that keeps times does.
    void overwriteKeepingTime(const std::string& path, const ByteArray& bytes) {
        HANDLE file = CreateFileW(textPath(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        FILETIME written{};
        GetFileTime(file, nullptr, nullptr, &written);
        DWORD done = 0;
        EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr));
        EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
        CloseHandle(file);
    }
    static std::uint32_t colourOf(const std::shared_ptr<DecodedPicture>& picture) {
        return picture->bitmap()->bitmapGetPixel(0, 0);
    }
    testing::TemporaryFolder folder;
};

TEST_F(KeptPicturesTest, AnUnchangedFileGivesTheKeptPictureAndAChangedOneIsDecodedAgain) {
    KeptPictures kept(std::size_t{64} << 20);
    const std::string red = write("red.bmp", 20, 0xFFFF0000);
    const std::string green = write("green.bmp", 30, 0xFF00FF00);
    const DecodedPictures first = kept.load({red, std::nullopt, green, red});
    ASSERT_TRUE(first[0] && first[2]);
    EXPECT_FALSE(first[1]);
    EXPECT_EQ(first[3], first[0]);
    EXPECT_EQ(kept.keptCount(), 2u);
    EXPECT_EQ(kept.keptMemory(), first[0]->memorySize() + first[2]->memorySize());

    const DecodedPictures again = kept.load({red, green});
    EXPECT_EQ(again[0], first[0]);
    EXPECT_EQ(again[1], first[2]);

    // The same path with new content of the same size and a later time.
    write("red.bmp", 20, 0xFF0000FF);
    touch(red, 5);
    const DecodedPictures changed = kept.load({red, green});
    ASSERT_TRUE(changed[0]);
    EXPECT_NE(changed[0], first[0]);
    EXPECT_EQ(colourOf(changed[0]), 0xFF0000FFu);
    EXPECT_EQ(changed[1], first[2]);
    EXPECT_EQ(colourOf(first[0]), 0xFFFF0000u);  // the earlier picture is whole while in use

    // A file that is gone gives no picture, and its picture is not kept.
    ASSERT_TRUE(DeleteFileW(textPath(green).c_str()));
    EXPECT_FALSE(kept.load({green})[0]);
    EXPECT_EQ(kept.keptCount(), 1u);
}

// Only the change time tells this version from the last: the same file, the
// same size, the same last write time.
TEST_F(KeptPicturesTest, AFileWrittenOverWithItsTimePutBackIsDecodedAgain) {
    KeptPictures kept(std::size_t{64} << 20);
    const std::string path = write("a.bmp", 20, 0xFFFF0000);
    const auto first = kept.load({path})[0];
    ASSERT_TRUE(first);
    // The clock that stamps changes ticks every few milliseconds: the
    // overwrite must come on a later tick than the file's first writing.
    Sleep(50);
    overwriteKeepingTime(path, testing::encodePicture(testing::solidPicture(20, 10, 0xFF0000FF), kBmpFormatText));
    const std::optional<FileStamp> now = fileStampAt(path);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->index, first->stamp().index);
    EXPECT_EQ(now->size, first->stamp().size);
    EXPECT_EQ(now->lastWrite, first->stamp().lastWrite);
    EXPECT_NE(now->change, first->stamp().change);
    const auto again = kept.load({path})[0];
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), first.get());
    EXPECT_EQ(colourOf(again), 0xFF0000FFu);
}

TEST_F(KeptPicturesTest, ThePicturesUsedLongestAgoGoBeyondTheBound) {
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i) paths.push_back(write("p" + std::to_string(i) + ".bmp", 100, 0xFF000000u + i));
    const std::size_t one = KeptPictures(std::size_t{64} << 20).load({paths[0]})[0]->memorySize();
    KeptPictures kept(one * 2 + one / 2);
    kept.load({paths[0]});
    kept.load({paths[1]});
    kept.load({paths[2]});
    EXPECT_EQ(kept.keptCount(), 2u);
    EXPECT_LE(kept.keptMemory(), one * 2 + one / 2);
    // paths[0] went; paths[1] and paths[2] are still the kept pictures.
    const auto second = kept.load({paths[1]})[0];
    EXPECT_EQ(kept.load({paths[1]})[0], second);
    // Pictures in use by one load are all given, whatever the bound.
    const DecodedPictures all = kept.load({paths[0], paths[1], paths[2], paths[3]});
    for (const auto& picture : all) EXPECT_TRUE(picture);
    EXPECT_EQ(kept.keptCount(), 4u);
    kept.load({paths[3]});
    EXPECT_EQ(kept.keptCount(), 2u);
}

// Put in the place of GDI+'s decoding: notes whether the picture decoded
// before was still alive when the next one was decoded.
std::weak_ptr<DecodedPicture> earlierPicture;
std::vector<bool> earlierAliveAtDecode;
decltype(&::Gdiplus::DllExports::GdipCreateBitmapFromStream) realCreateBitmapFromStream;
Gdiplus::GpStatus WINGDIPAPI noteDecode(IStream* stream, Gdiplus::GpBitmap** bitmap) {
    earlierAliveAtDecode.push_back(!earlierPicture.expired());
    return realCreateBitmapFromStream(stream, bitmap);
}

// With room for both, the earlier picture stays; without, it goes before the
// new one is decoded, not after, so that the two never take memory at once.
TEST_F(KeptPicturesTest, APictureBeyondTheBoundGoesBeforeTheNewOneIsDecoded) {
    const std::string earlier = write("earlier.bmp", 100, 0xFF000001);
    const std::string fresh = write("fresh.bmp", 100, 0xFF000002);
    const std::size_t one = KeptPictures(std::size_t{64} << 20).load({earlier})[0]->memorySize();
    struct Case {
        std::size_t bound;
        bool earlierStays;
    };
    for (const Case& c : {Case{one * 3, true}, Case{one + one / 4, false}}) {
        SCOPED_TRACE(c.bound);
        KeptPictures kept(c.bound);
        earlierPicture = kept.load({earlier})[0];  // held by the kept pictures only
        ASSERT_FALSE(earlierPicture.expired());
        earlierAliveAtDecode.clear();
        testing::StandIn<decltype(&::Gdiplus::DllExports::GdipCreateBitmapFromStream)> decoding(
            gdiplus::GdipCreateBitmapFromStream, noteDecode);
        realCreateBitmapFromStream = decoding.real();
        const auto picture = kept.load({fresh})[0];
        ASSERT_TRUE(picture);
        EXPECT_EQ(colourOf(picture), 0xFF000002u);
        ASSERT_EQ(earlierAliveAtDecode.size(), 1u);
        EXPECT_EQ(earlierAliveAtDecode[0], c.earlierStays);
        EXPECT_EQ(kept.keptCount(), c.earlierStays ? 2u : 1u);
        EXPECT_LE(kept.keptMemory(), c.bound);
    }
}

TEST_F(KeptPicturesTest, ForgottenPicturesAreDecodedAgain) {
    KeptPictures kept(std::size_t{64} << 20);
    const std::string path = write("a.bmp", 20, 0xFF123456);
    const auto before = kept.load({path})[0];
    kept.forget(path);
    kept.forget(std::nullopt);
    EXPECT_EQ(kept.keptCount(), 0u);
    const auto after = kept.load({path})[0];
    EXPECT_NE(after, before);
    EXPECT_EQ(colourOf(after), 0xFF123456u);
    kept.forgetAll();
    EXPECT_EQ(kept.keptCount(), 0u);
    EXPECT_EQ(kept.keptMemory(), 0u);
}

}  // namespace
}  // namespace pixmora
