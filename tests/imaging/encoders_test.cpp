/*
 * Tests how encoders are listed, how images are saved to byte streams and files, and how encoder
 * parameter lists are read and checked. A format text picks an encoder only on an exact text
 * match. A bitmap made in memory has a raw format with no encoder, so saving it without naming a
 * format fails, while an image loaded from a file keeps its file's format. WrittenList lays out a
 * parameter list the way GDI+ writes one, so readEncoderParameterList can be fed damaged lists
 * without GDI+ being involved. encoderValuesFit and EncoderParameterBytes are expected to refuse
 * value counts whose byte size would wrap, before any call reaches GDI+.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>

#include "imaging/bitmap_object.h"
#include "imaging/encoders.h"
#include "imaging/guid_text.h"
#include "imaging/toolkit_status.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

using testing::TemporaryFolder;

// A bitmap made in memory with a recognisable pattern.
void makeBitmap(BitmapObject& bitmap, int width = 64, int height = 48) {
    // A fatal assertion in a void helper only returns from the helper; the calling test keeps
    // running with whatever the bitmap holds.
    ASSERT_TRUE(bitmap.createBitmapFromScan0(width, height, kPixelFormat32bppRGB));
}

// Writes a 40 x 30 grey picture in the given format into the folder, loads it into image and
// returns the same object, so the caller can chain saveImageToStream onto it.
ImageObject& loadPicture(ImageObject& image, const TemporaryFolder& folder, const char* name, const char* format) {
    const std::string path = folder.file(name);
    testing::writePicture(testing::textPath(path), testing::solidPicture(40, 30, 0xFF808080), format);
    EXPECT_TRUE(image.loadImageFromFile(path));
    return image;
}

TEST(Encoders, ListsTheInstalledEncodersWithTheirTexts) {
    std::vector<EncoderInfo> encoders;
    // The return value must equal the number of entries placed in the vector.
    const int count = getImageEncoders(encoders);
    ASSERT_GT(count, 0);
    EXPECT_EQ(encoders.size(), static_cast<size_t>(count));
    const auto jpeg = std::find_if(encoders.begin(), encoders.end(),
                                   [](const EncoderInfo& e) { return e.formatId == kJpegFormatText; });
    ASSERT_NE(jpeg, encoders.end());
    EXPECT_EQ(jpeg->mimeType, "image/jpeg");
    // 38 characters is a GUID in braced text form: 32 hex digits, 4 hyphens and 2 braces.
    EXPECT_EQ(jpeg->clsid.size(), 38u);
    EXPECT_GT(jpeg->sigCount, 0);
    // sigPattern holds sigCount signatures of sigSize bytes each, stored back to back.
    EXPECT_EQ(jpeg->sigPattern.size(), static_cast<size_t>(jpeg->sigCount * jpeg->sigSize));
    EXPECT_EQ(jpeg->sigPattern[0], 0xFF);
    EXPECT_EQ(encoderClsidForFormat(kJpegFormatText), jpeg->clsid);
}

TEST(Encoders, FormatTextsMustMatchExactly) {
    std::string lower = kJpegFormatText;
    // Only an exact text match finds an encoder, so the lowercased copy of the JPEG text, like the
    // three texts below, gives an empty CLSID.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(encoderClsidForFormat(lower), "");
    EXPECT_EQ(encoderClsidForFormat(kZeroGuidText), "");
    EXPECT_EQ(encoderClsidForFormat(""), "");
    EXPECT_EQ(encoderClsidForFormat(kMemoryBitmapFormatText), "");
}

TEST(SaveImageToStream, GivesCompleteFilesThatLoadBack) {
    BitmapObject bitmap;
    makeBitmap(bitmap);
    const ByteArray jpeg = bitmap.saveImageToStream(std::string(kJpegFormatText));
    ASSERT_GT(jpeg.size(), 4u);
    // A JPEG stream starts with FF D8 and ends with FF D9; checking both ends shows the whole file
    // was returned, not just its first part.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    const ByteArray png = bitmap.saveImageToStream(std::string(kPngFormatText));
    // The eight-byte signature every PNG file begins with.
    const ByteArray signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(png.size(), signature.size());
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    // Both streams must decode to the 64 x 48 size that makeBitmap uses by default.
    for (const ByteArray* bytes : {&jpeg, &png}) {
        const auto decoded = testing::decodePicture(*bytes);
        ASSERT_TRUE(decoded.loaded);
        EXPECT_EQ(decoded.picture.width, 64);
        EXPECT_EQ(decoded.picture.height, 48);
    }
}

TEST(SaveImageToStream, KeepsTheSourceFormatByDefault) {
    TemporaryFolder folder;
    ImageObject png, bmp;
    // With no format argument, a loaded PNG saves as PNG and a loaded BMP as BMP, as the decoded
    // format shows.
    EXPECT_EQ(testing::decodePicture(loadPicture(png, folder, "a.png", kPngFormatText).saveImageToStream()).format,
              kPngFormatText);
    EXPECT_EQ(testing::decodePicture(loadPicture(bmp, folder, "b.bmp", kBmpFormatText).saveImageToStream()).format,
              kBmpFormatText);
}

TEST(SaveImageToStream, NoEncoderGivesNoBytes) {
    BitmapObject bitmap;
    makeBitmap(bitmap);
    // A bitmap made in memory has a raw format without an encoder.
    EXPECT_TRUE(bitmap.saveImageToStream().empty());
    // The missing encoder is reported through a nonzero lastStatus, not only through the empty
    // result.
    EXPECT_NE(lastStatus, 0);
    EXPECT_TRUE(bitmap.saveImageToStream(std::string("{b96b3cae-0728-11d3-9d7b-0000f81ef32e}")).empty());
    ImageObject empty;
    // An image with nothing loaded gives no bytes even when it is given a format that has an
    // encoder.
    EXPECT_TRUE(empty.saveImageToStream(std::string(kJpegFormatText)).empty());
}

TEST(SaveImageToFile, WritesTheFormatWhateverTheExtension) {
    TemporaryFolder folder;
    ImageObject png;
    loadPicture(png, folder, "source.png", kPngFormatText);
    // The .JPG extension is ignored: with no format given, the source's PNG format is written. The
    // name also holds non-ASCII characters, which must reach the same file that textPath names
    // when it is read back.
    const std::string target = folder.file("拼接图_abc123.JPG");
    ASSERT_TRUE(png.saveImageToFile(target));
    const auto decoded = testing::decodePictureFile(testing::textPath(target));
    EXPECT_EQ(decoded.format, kPngFormatText);
    EXPECT_EQ(decoded.picture.width, 40);
}

TEST(SaveImageToFile, NoEncoderWritesNoFile) {
    TemporaryFolder folder;
    BitmapObject bitmap;
    makeBitmap(bitmap);
    const std::string target = folder.file("never.JPG");
    // With no format given, the memory bitmap has no encoder, so the save fails and no file may be
    // created.
    EXPECT_FALSE(bitmap.saveImageToFile(target));
    EXPECT_NE(lastStatus, 0);
    EXPECT_FALSE(std::filesystem::exists(testing::textPath(target)));
}

TEST(SaveImageToFile, WideFormWritesBmpWhenNoFormatIsGiven) {
    TemporaryFolder folder;
    BitmapObject bitmap;
    makeBitmap(bitmap, 5, 3);
    const auto target = testing::textPath(folder.file("wide 名字.dat"));
    // With no format given, the wide form writes BMP whatever the .dat extension says; 'B' 'M' are
    // the first two bytes of a BMP file.
    ASSERT_TRUE(bitmap.saveImageToFileW(target.c_str()));
    const ByteArray bytes = testing::readWholeFile(target);
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(testing::decodePicture(bytes).picture.width, 5);
}

TEST(SaveImageToFile, FailsIntoAMissingFolder) {
    TemporaryFolder folder;
    BitmapObject bitmap;
    makeBitmap(bitmap);
    // The folder "gone" does not exist, so GDI+ cannot create the file and its failing status
    // lands in lastStatus.
    EXPECT_FALSE(bitmap.saveImageToFile(folder.file("gone\\x.JPG"), std::string(kJpegFormatText)));
    EXPECT_NE(lastStatus, 0);
}

// Wine's GDI+ answers GdipGetEncoderParameterListSize with NotImplemented for
// every encoder; the reading of a list is tested on its own below.
class EncoderParameterListing : public ::testing::TestWithParam<const char*> {};

TEST_P(EncoderParameterListing, ListsTheParametersWithTheirValuesOrReportsTheFailure) {
    BitmapObject bitmap;
    makeBitmap(bitmap);
    EncoderParameterSet parameters;
    // The count is preset to 99 so a failed listing can be seen to leave the set untouched.
    parameters.count = 99;
    const bool listed = bitmap.getEncoderParameterList(GetParam(), parameters);
    if (!listed) {
        EXPECT_NE(lastStatus, 0);
        EXPECT_EQ(parameters.count, 99);
        EXPECT_TRUE(parameters.items.empty());
        // NotImplemented skips the test; any other failure status fails it.
        if (lastStatus == Gdiplus::NotImplemented) GTEST_SKIP() << "GDI+ lists no parameters for this encoder";
        FAIL() << "status " << lastStatus;
    }
    EXPECT_EQ(lastStatus, 0);
    EXPECT_EQ(parameters.items.size(), static_cast<size_t>(parameters.count));
    for (const EncoderParameterItem& item : parameters.items) {
        EXPECT_EQ(item.guid.size(), 38u);
        EXPECT_GE(item.type, 1);
        EXPECT_LE(item.type, 8);
        // Each item's value holds numberOfValues values of the size its type needs, and types run
        // from 1 to 8.
        EXPECT_EQ(item.value.size(), item.numberOfValues * bytesPerEncoderValue(item.type));
    }
    // The JPEG list must include the parameter with the same GUID text as kQualityGuid below.
    if (std::string(GetParam()) == kJpegFormatText) {
        const std::string quality = "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";
        EXPECT_TRUE(std::any_of(parameters.items.begin(), parameters.items.end(),
                                [&](const EncoderParameterItem& item) { return item.guid == quality; }));
    }
}

// The name generator gives each instantiation a short word, because gtest parameter names may hold
// only letters, digits and underscores, and braced GUID text does not.
INSTANTIATE_TEST_SUITE_P(Encoders, EncoderParameterListing,
                         ::testing::Values(kJpegFormatText, kPngFormatText, kTiffFormatText, kBmpFormatText,
                                           kGifFormatText),
                         [](const auto& info) {
                             const std::string format = info.param;
                             return format == kJpegFormatText   ? std::string("jpeg")
                                    : format == kPngFormatText  ? std::string("png")
                                    : format == kTiffFormatText ? std::string("tiff")
                                    : format == kBmpFormatText  ? std::string("bmp")
                                                                : std::string("gif");
                         });

// A list laid out as GDI+ writes it: the EncoderParameters record, then the
// values its items point to, all in one buffer.
struct WrittenList {
    // Held as 64-bit words, so the EncoderParameters record and the pointers inside it are
    // suitably aligned.
    std::vector<std::uint64_t> storage;
    // The byte count handed to readEncoderParameterList as the buffer's length: the records
    // followed by all value bytes.
    std::size_t size = 0;

    struct Item {
        GUID guid;
        ULONG numberOfValues;
        ULONG type;
        ByteArray values;  // empty: no address
    };
    explicit WrittenList(const std::vector<Item>& items) {
        // The records are the header up to the Parameter array plus one EncoderParameter per item;
        // the values start right after them.
        const std::size_t records =
            offsetof(Gdiplus::EncoderParameters, Parameter) + items.size() * sizeof(Gdiplus::EncoderParameter);
        size = records;
        for (const Item& item : items) size += item.values.size();
        // (size + 7) / 8 rounds the byte count up to whole words, and one spare word is added on
        // top, so storage always extends past size.
        storage.assign((size + 7) / 8 + 1, 0);
        auto* list = reinterpret_cast<Gdiplus::EncoderParameters*>(storage.data());
        list->Count = static_cast<UINT>(items.size());
        std::uint8_t* values = bytes() + records;
        for (std::size_t i = 0; i < items.size(); ++i) {
            Gdiplus::EncoderParameter& parameter = list->Parameter[i];
            parameter.Guid = items[i].guid;
            parameter.NumberOfValues = items[i].numberOfValues;
            parameter.Type = items[i].type;
            parameter.Value = nullptr;
            // An item with no value bytes keeps a null Value, like the third item in the first
            // test below.
            if (items[i].values.empty()) continue;
            std::memcpy(values, items[i].values.data(), items[i].values.size());
            // Value points into the same buffer, just after the previous item's values, as GDI+
            // lays them out.
            parameter.Value = values;
            values += items[i].values.size();
        }
    }
    std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(storage.data()); }
    Gdiplus::EncoderParameters* list() { return reinterpret_cast<Gdiplus::EncoderParameters*>(storage.data()); }
};

// Packs 32-bit integers in host byte order, 4 bytes each; for example longs({0, 100}) gives 8
// bytes.
ByteArray longs(std::initializer_list<std::int32_t> values) {
    ByteArray bytes(values.size() * 4);
    std::memcpy(bytes.data(), std::data(values), bytes.size());
    return bytes;
}

const GUID kQualityGuid = textToGuid("{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}");
const GUID kColorDepthGuid = textToGuid("{66087055-AD66-4C7C-9A18-38A2310B8337}");
const GUID kSaveFlagGuid = textToGuid("{292266FC-AC40-47BF-8CFC-A85B89A655DE}");

TEST(EncoderParameters, AListInGdiplusLayoutIsReadWithCopiesOfItsValues) {
    // Type 6 is a long range, so one value takes two longs (8 bytes); type 4 is a long, so three
    // values take 12 bytes; the third item has no values and a null Value.
    WrittenList written({{kQualityGuid, 1, 6, longs({0, 100})},
                         {kColorDepthGuid, 3, 4, longs({8, 24, 32})},
                         {kSaveFlagGuid, 0, 4, {}}});
    EncoderParameterSet set;
    set.count = 99;
    // Count 99 and seven stale items must be replaced entirely by a successful read.
    set.items.resize(7);
    ASSERT_TRUE(readEncoderParameterList(written.list(), written.size, set));
    EXPECT_EQ(set.count, 3);
    ASSERT_EQ(set.items.size(), 3u);
    EXPECT_EQ(set.items[0].guid, "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}");
    EXPECT_EQ(set.items[0].numberOfValues, 1);
    EXPECT_EQ(set.items[0].type, 6);
    EXPECT_EQ(set.items[0].value, longs({0, 100}));
    EXPECT_EQ(set.items[1].guid, "{66087055-AD66-4C7C-9A18-38A2310B8337}");
    EXPECT_EQ(set.items[1].numberOfValues, 3);
    EXPECT_EQ(set.items[1].type, 4);
    EXPECT_EQ(set.items[1].value, longs({8, 24, 32}));
    EXPECT_EQ(set.items[2].guid, "{292266FC-AC40-47BF-8CFC-A85B89A655DE}");
    EXPECT_TRUE(set.items[2].value.empty());
    // Copies: the buffer can go.
    std::fill(written.storage.begin(), written.storage.end(), 0);
    EXPECT_EQ(set.items[1].value, longs({8, 24, 32}));
}

TEST(EncoderParameters, AListThatDoesNotFitItsBufferIsNotRead) {
    struct Case {
        const char* name;
        std::function<void(WrittenList&)> spoil;
        std::size_t cut = 0;  // bytes taken off the buffer's size
    };
    // Each case spoils one field of a valid two-item list or shortens its stated size, and every
    // case must be refused.
    const Case cases[] = {
        {"more records than the buffer holds", [](WrittenList& w) { w.list()->Count = 3; }},
        // 0x0924924A records of 28 bytes (the 32-bit layout) make 2^32 + 24 bytes.
        {"a record count that wraps", [](WrittenList& w) { w.list()->Count = 0x0924924Au; }},
        {"values past the end", [](WrittenList& w) { w.list()->Parameter[1].NumberOfValues = 4; }},
        // 0x10000000 values of 16 bytes would make 0 bytes in 32 bits.
        {"a rational-range count that wraps",
         [](WrittenList& w) {
             w.list()->Parameter[0].Type = 8;
             w.list()->Parameter[0].NumberOfValues = 0x10000000u;
         }},
        // 0x40000001 longs would make 4 bytes in 32 bits.
        {"a long count that wraps", [](WrittenList& w) { w.list()->Parameter[1].NumberOfValues = 0x40000001u; }},
        {"values outside the buffer",
         [](WrittenList& w) {
             // A static array outside storage: the count still fits, but the pointer leads outside
             // the buffer, so the reader must not follow it.
             static const std::int32_t elsewhere[3] = {1, 2, 3};
             w.list()->Parameter[1].Value = const_cast<std::int32_t*>(elsewhere);
         }},
        {"a buffer cut short", [](WrittenList&) {}, 4},
        {"no room for the count", [](WrittenList& w) { w.size = 2; }},
    };
    // A fresh list for each case, so one case's damage cannot carry over into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WrittenList written({{kQualityGuid, 1, 6, longs({0, 100})}, {kColorDepthGuid, 3, 4, longs({8, 24, 32})}});
        c.spoil(written);
        EncoderParameterSet set;
        // A set prefilled with count 99 and one item marked "kept" must come back unchanged from
        // any refused read; a half-filled result would fail these checks.
        set.count = 99;
        set.items.resize(1);
        set.items[0].guid = "kept";
        // With a cut of 4, the last long of the second item's three values lies past the stated
        // end.
        EXPECT_FALSE(readEncoderParameterList(written.list(), written.size - c.cut, set));
        EXPECT_EQ(set.count, 99);
        ASSERT_EQ(set.items.size(), 1u);
        EXPECT_EQ(set.items[0].guid, "kept");
    }
}

// The guard against sets that would make GDI+ read past a value buffer, in
// the 32-bit arithmetic of the 32-bit program as well as in the 64-bit one.
TEST(EncoderParameters, TheValueGuardDoesNotWrap) {
    struct Case {
        std::uint32_t bytesPerValue, count, available;
        bool fits;
    };
    // A case fits when bytesPerValue times count is at most available, computed without wrapping.
    // For example 16 x 2 = 32 fits in 32 but not in 31, and 1 x 0xFFFFFFFF exactly fills the
    // largest 32-bit size.
    const Case cases[] = {
        {16, 0x10000000u, 0, false},  // 16 x 0x10000000 wraps to 0
        {4, 0x40000001u, 4, false},   // wraps to 4
        {8, 0x20000001u, 8, false},   // wraps to 8
        {2, 0x80000002u, 4, false},   // wraps to 4
        {16, 0x10000001u, 0xFFFFFFFFu, false},
        {16, 2, 32, true},
        {16, 2, 31, false},
        {4, 0, 0, true},
        {1, 0xFFFFFFFFu, 0xFFFFFFFFu, true},
        {0, 0xFFFFFFFFu, 0, true},  // unknown type: no values to read
    };
    for (const Case& c : cases) {
        // Each case runs with 32-bit and with size_t arithmetic, and both must give the same
        // answer.
        EXPECT_EQ(encoderValuesFit<std::uint32_t>(c.bytesPerValue, c.count, c.available), c.fits)
            << c.bytesPerValue << " x " << c.count << " in " << c.available;
        EXPECT_EQ(encoderValuesFit<std::size_t>(c.bytesPerValue, c.count, c.available), c.fits);
    }
    // The same sets, handed to the toolkit, are refused before GDI+ sees them.
    BitmapObject bitmap;
    makeBitmap(bitmap);
    // 0x10000000 rational ranges of 16 bytes wrap to 0, matching the empty value; 0x40000001 longs
    // wrap to 4, matching the four bytes given. A wrapping check would therefore accept both sets.
    EncoderParameterSet rationalRanges;
    rationalRanges.count = 1;
    rationalRanges.items.push_back({"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}", 0x10000000, 8, ByteArray()});
    EncoderParameterSet manyLongs;
    manyLongs.count = 1;
    manyLongs.items.push_back({"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}", 0x40000001, 4, ByteArray(4)});
    for (const EncoderParameterSet* set : {&rationalRanges, &manyLongs}) {
        EXPECT_FALSE(EncoderParameterBytes(*set).valid());
        // lastStatus is reset to 0, so kStatusInvalidParameter afterwards can only come from the
        // toolkit refusing the set itself.
        lastStatus = 0;
        EXPECT_TRUE(bitmap.saveImageToStream(std::string(kJpegFormatText), set).empty());
        EXPECT_EQ(lastStatus, kStatusInvalidParameter);
    }
}

// GDI+ keeps the stream of a multi-frame file it began, to add frames to it
// later; the stream's memory must still be there then.
TEST(SaveImageToStream, AMultiFrameFileCanStillBeContinuedAfterItsFirstBytesAreTaken) {
    BitmapObject first, second;
    makeBitmap(first, 8, 8);
    makeBitmap(second, 8, 8);
    // Builds a one-item set holding the save-flag GUID with one long value.
    auto saveFlag = [](std::int32_t value) {
        EncoderParameterSet set;
        set.count = 1;
        set.items.push_back({"{292266FC-AC40-47BF-8CFC-A85B89A655DE}", 1, 4, longs({value})});
        return set;
    };
    // The MultiFrame flag begins a multi-frame TIFF in a stream, whose bytes so far are returned
    // to the caller.
    const EncoderParameterSet multiFrame = saveFlag(Gdiplus::EncoderValueMultiFrame);
    const ByteArray begun = first.saveImageToStream(std::string(kTiffFormatText), &multiFrame);
    ASSERT_EQ(lastStatus, 0);
    EXPECT_FALSE(begun.empty());
    // A second page and then a Flush are added to the same file after saveImageToStream has
    // returned; this only works if the stream GDI+ kept is still alive at that point.
    const bool added = first.saveAddImage(second, saveFlag(Gdiplus::EncoderValueFrameDimensionPage));
    if (!added && lastStatus == Gdiplus::NotImplemented) GTEST_SKIP() << "GDI+ adds no frames";
    EXPECT_TRUE(added) << lastStatus;
    EXPECT_TRUE(first.saveAdd(saveFlag(Gdiplus::EncoderValueFlush))) << lastStatus;
}

TEST(EncoderParameters, NoEncoderForTheFormatFailsTheList) {
    BitmapObject bitmap;
    makeBitmap(bitmap);
    EncoderParameterSet parameters;
    // A format text with no installed encoder gives no list, a nonzero status and no items.
    EXPECT_FALSE(bitmap.getEncoderParameterList("{b96b3cae-0728-11d3-9d7b-0000f81ef32e}", parameters));
    EXPECT_NE(lastStatus, 0);
    EXPECT_TRUE(parameters.items.empty());
}

TEST(EncoderParameters, AQualityParameterIsHandedOverInGdiplusLayout) {
    BitmapObject bitmap;
    makeBitmap(bitmap);
    EncoderParameterSet set;
    set.count = 1;
    const std::int32_t quality = 30;
    // A quality of 30 as one long (type 4) in four bytes, copied in host byte order.
    EncoderParameterItem item{"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}", 1, 4, ByteArray(4)};
    std::memcpy(item.value.data(), &quality, 4);
    set.items.push_back(item);
    const ByteArray bytes = bitmap.saveImageToStream(std::string(kJpegFormatText), &set);
    EXPECT_EQ(lastStatus, 0);
    // The saved bytes must decode to the bitmap's width of 64.
    EXPECT_EQ(testing::decodePicture(bytes).picture.width, 64);
}

TEST(EncoderParameters, SetsThatWouldMakeGdiplusReadPastTheirEndAreRefused) {
    TemporaryFolder folder;
    BitmapObject bitmap;
    makeBitmap(bitmap);
    EncoderParameterSet overCounted;
    // The count claims three items while only one is given.
    overCounted.count = 3;
    overCounted.items.push_back({"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}", 1, 4, ByteArray(4)});
    EncoderParameterSet shortValue;
    shortValue.count = 1;
    // The item claims four longs but carries only four bytes.
    shortValue.items.push_back({"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}", 4, 4, ByteArray(4)});
    for (const EncoderParameterSet* set : {&overCounted, &shortValue}) {
        const std::string target = folder.file("refused.JPG");
        EXPECT_FALSE(bitmap.saveImageToFile(target, std::string(kJpegFormatText), set));
        // Each set is refused with status 2 before GDI+ writes anything: no file is created, the
        // stream is empty and saveAdd fails.
        EXPECT_EQ(lastStatus, 2);
        EXPECT_FALSE(std::filesystem::exists(testing::textPath(target)));
        EXPECT_TRUE(bitmap.saveImageToStream(std::string(kJpegFormatText), set).empty());
        EXPECT_FALSE(bitmap.saveAdd(*set));
    }
}

}  // namespace
}  // namespace pixmora
