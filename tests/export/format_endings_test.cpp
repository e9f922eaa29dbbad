// The format a file name's ending asks for, as "另存为…" reads it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "export/format_endings.h"
#include "imaging/guid_text.h"

namespace pixmora {
namespace {

// The table mixes endings in any case with near misses: an ending only on a folder name, a name
// that is nothing but an ending, and a trailing space each give no format.
TEST(FormatForFileEnding, EachEndingInAnyCaseAndNoneForTheRest) {
    const struct {
        const char* path;
        const char* format;  // nullptr: none
    } cases[] = {
        {"D:\\a\\p.jpg", kJpegFormatText}, {"p.JPEG", kJpegFormatText}, {"p.jpe", kJpegFormatText},
        {"p.jfif", kJpegFormatText},       {"p.Png", kPngFormatText},   {"p.bmp", kBmpFormatText},
        {"p.dib", kBmpFormatText},         {"p.gif", kGifFormatText},   {"p.tif", kTiffFormatText},
        {"p.TIFF", kTiffFormatText},       {"p.webp", nullptr},         {"noending", nullptr},
        {"D:\\a.png\\p", nullptr},         {".png", nullptr},           {"p.png ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<std::string> format = formatForFileEnding(c.path);
        // A null format means no answer is expected; value_or("") turns a format that is wrongly
        // missing into a mismatch the trace names, instead of a throw.
        if (c.format)
            EXPECT_EQ(format.value_or(""), c.format);
        else
            EXPECT_FALSE(format.has_value());
    }
}

}  // namespace
}  // namespace pixmora
