// The cut checked by pixels against a decoder that upsamples the colour
// samples with context (libjpeg-turbo's default): such a decoder blends each
// chroma row with the rows above and below it, so a piece gives the picture's
// own pixels only where it holds those neighbours. Files of every sampling at
// odd sizes are encoded with libjpeg-turbo, cut, and the whole file and both
// pieces decoded; the rows each piece supplies must be the whole picture's.
// Built natively only (the sanitizer build in fuzz/), where libjpeg-turbo is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <optional>
#include <string>
#include <vector>

#include "jpeg/jpeg_pieces.h"

namespace pixmora::jpeg {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Sampling {
    const char* name;
    int h, v;  // the luma's sampling factors; the chroma's are 1 and 1
};

struct Decoded {
    int width = 0, height = 0;
    Bytes rgb;  // rows of width * 3 bytes
    const std::uint8_t* row(int y) const { return rgb.data() + static_cast<std::size_t>(y) * width * 3; }
};

// A photo-like picture: smooth colour ramps with fine detail, so that every
// chroma row differs from its neighbours.
Bytes photoLike(int width, int height) {
    Bytes rgb(static_cast<std::size_t>(width) * height * 3);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int grain = static_cast<int>((noise >> 16) % 41) - 20;
            std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            p[0] = static_cast<std::uint8_t>(std::clamp(x * 255 / width + grain, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(y * 255 / height - grain, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(((x + y) * 7) % 256 + grain, 0, 255));
        }
    return rgb;
}

// The library's default error manager, with its warnings unsaid: a top piece
// leaves the data after its last row unread, which the library warns of.
struct QuietErrors : jpeg_error_mgr {
    QuietErrors() {
        jpeg_std_error(this);
        emit_message = [](j_common_ptr, int) {};
    }
};

Bytes encode(const Bytes& rgb, int width, int height, Sampling sampling) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.comp_info[0].h_samp_factor = sampling.h;
    info.comp_info[0].v_samp_factor = sampling.v;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<std::size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes file(out, out + size);
    std::free(out);
    return file;
}

// Decodes with the library's defaults: context ("fancy") upsampling, the
// accurate integer IDCT.
Decoded decode(const Bytes& file) {
    jpeg_decompress_struct info{};
    QuietErrors errors;
    info.err = &errors;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    Decoded picture;
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.rgb.data() + static_cast<std::size_t>(info.output_scanline) * picture.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

bool sameRow(const Decoded& a, int rowA, const Decoded& b, int rowB) {
    return std::equal(a.row(rowA), a.row(rowA) + a.width * 3, b.row(rowB));
}

TEST(ContextUpsampling, EachPieceSuppliesTheWholePicturesRows) {
    const std::vector<Sampling> samplings = {{"4:2:0", 2, 2}, {"4:2:2", 2, 1}, {"4:4:0", 1, 2}, {"4:4:4", 1, 1}};
    const std::vector<std::pair<int, int>> sizes = {{97, 131}, {75, 190}, {61, 115}, {130, 167}};
    for (const Sampling& sampling : samplings)
        for (const auto& [width, height] : sizes)
            for (const double share : {0.3, 0.5, 0.7}) {
                SCOPED_TRACE(std::string(sampling.name) + " " + std::to_string(width) + "x" + std::to_string(height) +
                             " at " + std::to_string(share));
                const Bytes file = encode(photoLike(width, height), width, height, sampling);
                std::optional<JpegCut> cut = JpegCut::read(file, share, 16);
                ASSERT_TRUE(cut);
                const std::optional<JpegPiece> bottom = cut->bottomPiece();
                ASSERT_TRUE(bottom);
                const Decoded whole = decode(file);
                const Decoded top = decode(cut->topPiece().bytes);
                const Decoded below = decode(bottom->bytes);
                ASSERT_EQ(whole.height, height);
                ASSERT_EQ(below.height, height - bottom->top);
                ASSERT_GE(top.height, cut->cut());
                for (int y = 0; y < cut->cut(); ++y) ASSERT_TRUE(sameRow(top, y, whole, y)) << "top piece, row " << y;
                for (int y = cut->cut(); y < height; ++y)
                    ASSERT_TRUE(sameRow(below, y - bottom->top, whole, y)) << "bottom piece, row " << y;
            }
}

// The check above can fail: where the chroma is sampled in half vertically,
// the bottom piece's own first row lacks the chroma row above it and differs
// from the whole picture's row, which is why the piece starts one MCU row
// before the cut.
TEST(ContextUpsampling, APiecesFirstRowDiffersWhereChromaIsHalvedVertically) {
    for (const Sampling sampling : {Sampling{"4:2:0", 2, 2}, Sampling{"4:4:0", 1, 2}}) {
        SCOPED_TRACE(sampling.name);
        const Bytes file = encode(photoLike(97, 131), 97, 131, sampling);
        std::optional<JpegCut> cut = JpegCut::read(file, 0.5, 16);
        ASSERT_TRUE(cut);
        const std::optional<JpegPiece> bottom = cut->bottomPiece();
        ASSERT_TRUE(bottom);
        EXPECT_FALSE(sameRow(decode(bottom->bytes), 0, decode(file), bottom->top));
    }
}

}  // namespace
}  // namespace pixmora::jpeg
