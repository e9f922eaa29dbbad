/*
 * Builds the expected output of a join or split the slow way, with the same geometry functions the
 * program uses (joinGeometry, splitGeometry) and the same encoder (encodeCanvas). Each function
 * loads its pictures, takes the cell or canvas size from their whole-pixel dimensions, and decides
 * through hasPixelNotOpaque and createReferenceCanvas what kind of canvas to use. It then draws
 * the pictures and, after them, the bars or lines, and encodes the canvas. noisePicture makes
 * input pictures in which any shifted or resampled pixel shows.
 */
#include "tests/support/reference_composition.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "imaging/bitmap_object.h"
#include "imaging/brush_object.h"
#include "imaging/encoders.h"
#include "imaging/graphics_object.h"
#include "imaging/stretched_drawing.h"
#include "compose/colour_to_argb.h"
#include "join/join_geometry.h"
#include "imaging/guid_text.h"
#include "split/split_geometry.h"
#include "export/canvas_encoding.h"
#include "tests/support/temporary_folder.h"
#include "imaging/pixel_formats.h"

namespace pixmora::testing {
namespace {

// Whether the file's picture, read back in 32-bit ARGB, has a pixel that is
// not opaque.
bool hasPixelNotOpaque(const std::optional<std::string>& path) {
    // A slot with no path counts as opaque.
    if (!path) return false;
    // The file is decoded again, apart from any ImageObject. A file that fails to decode counts as
    // opaque.
    const DecodedPicture decoded = decodePictureFile(textPath(*path));
    return decoded.loaded && std::any_of(decoded.picture.pixels.begin(), decoded.picture.pixels.end(),
                                         [](std::uint32_t pixel) { return (pixel >> 24) != 0xFF; });
}

// Only these two formats keep alpha. A transparent picture joined into JPEG, for example, gets the
// white-filled RGB canvas instead.
bool holdsAlpha(const std::string& format) { return format == kPngFormatText || format == kTiffFormatText; }

// The canvas for the pictures: 32-bit ARGB when one has transparent pixels
// and the format keeps them, else 32-bit RGB, with the whole pixels of each
// transparent picture's area filled white.
bool createReferenceCanvas(BitmapObject& canvas, std::int32_t width, std::int32_t height, const std::string& format,
                           const std::vector<RectF>& transparentAreas) {
    // One transparent picture is enough to make the whole canvas ARGB.
    const bool withAlpha = !transparentAreas.empty() && holdsAlpha(format);
    if (!canvas.createBitmapFromScan0(width, height, withAlpha ? kPixelFormat32bppARGB : kPixelFormat32bppRGB))
        return false;
    // An ARGB canvas is left as created; no white goes under its transparent pictures.
    if (withAlpha) return true;
    GraphicsObject graphics;
    BrushObject white;
    graphics.getImageGraphicsContext(canvas);
    white.createSolidFill(0xFFFFFFFF);
    for (const RectF& area : transparentAreas) {
        // Rounding outward covers every pixel the area touches. For x 10.5 and width 20, left is
        // 10 and the right edge is ceil(30.5) = 31, so 21 pixels are filled.
        const float left = std::floor(area.x), top = std::floor(area.y);
        graphics.fillRectangle(white, left, top, std::ceil(area.x + area.width) - left,
                               std::ceil(area.y + area.height) - top);
    }
    return true;
}

}  // namespace

ByteArray referenceJoin(const JoinSettings& settings) {
    std::array<ImageObject, 4> slots;
    for (std::size_t k = 0; k < slots.size(); ++k)
        if (settings.slotPaths[k]) slots[k].loadImageFromFile(*settings.slotPaths[k]);
    // Slot 0 must load, because it gives the default format and the resolution.
    if (!slots[0].isValid()) return {};
    // An asked format takes precedence over the first picture's own format.
    const std::string format = settings.outputFormat ? *settings.outputFormat : slots[0].getImageRawFormat();
    // The cell is the largest whole-pixel width and height over every valid slot. Slots of 100 x
    // 80 and 90 x 120 give a cell of 100 x 120.
    std::int32_t cellWidth = 0, cellHeight = 0;
    for (ImageObject& slot : slots) {
        if (!slot.isValid()) continue;
        const SizeF size = slot.getImageDimension();
        cellWidth = std::max(cellWidth, composing::wholePixels(size.width));
        cellHeight = std::max(cellHeight, composing::wholePixels(size.height));
    }
    const JoinGeometry geometry =
        joinGeometry(settings.count, cellWidth, cellHeight, settings.thickness, settings.stacked, settings.border);
    std::vector<RectF> transparentAreas;
    // Only the counted slots are drawn; a slot beyond them sets the cell size alone.
    for (std::size_t k = 0; k < slots.size() && static_cast<int>(k) < settings.count; ++k)
        if (slots[k].isValid() && hasPixelNotOpaque(settings.slotPaths[k]))
            transparentAreas.push_back(geometry.cells[k]);
    BitmapObject canvas;
    if (!createReferenceCanvas(canvas, geometry.canvasWidth, geometry.canvasHeight, format, transparentAreas))
        return {};
    // The resolution is copied from slot 0 before anything is drawn or encoded.
    composing::keepResolutionOf(canvas, slots[0]);
    {
        // The inner block destroys the graphics and brush before encodeCanvas reads the canvas.
        GraphicsObject graphics;
        BrushObject brush;
        graphics.getImageGraphicsContext(canvas);
        brush.createSolidFill(colourToArgb(settings.colour));
        for (std::size_t k = 0; k < slots.size(); ++k) {
            if (!slots[k].isValid()) continue;
            const RectF& cell = geometry.cells[k];
            // Each picture is resampled into its cell by the same helper the join uses.
            drawImageSampledInside(graphics, slots[k], cell.x, cell.y, cell.width, cell.height);
        }
        // Bars are drawn after the pictures, so a bar over a cell covers the picture there.
        for (const RectF& bar : geometry.bars) graphics.fillRectangle(brush, bar.x, bar.y, bar.width, bar.height);
    }
    return composing::encodeCanvas(canvas, format, geometry.canvasWidth, geometry.canvasHeight).bytes;
}

ByteArray referenceSplit(const SplitSettings& settings) {
    ImageObject source;
    // A missing path or a failed load gives an empty result.
    if (!settings.sourcePath || !source.loadImageFromFile(*settings.sourcePath)) return {};
    const std::string format = settings.outputFormat ? *settings.outputFormat : source.getImageRawFormat();
    const SizeF size = source.getImageDimension();
    const std::int32_t width = composing::wholePixels(size.width);
    const std::int32_t height = composing::wholePixels(size.height);
    std::vector<RectF> transparentAreas;
    // A transparent source makes its whole area count as transparent.
    if (hasPixelNotOpaque(settings.sourcePath))
        transparentAreas.push_back(RectF{0, 0, static_cast<float>(width), static_cast<float>(height)});
    BitmapObject canvas;
    if (!createReferenceCanvas(canvas, width, height, format, transparentAreas)) return {};
    composing::keepResolutionOf(canvas, source);
    {
        GraphicsObject graphics;
        BrushObject brush;
        graphics.getImageGraphicsContext(canvas);
        brush.createSolidFill(colourToArgb(settings.colour));
        // A plain draw at the source's whole-pixel size, with no sampling helper.
        graphics.drawImageRectRect(source, 0, 0, static_cast<float>(width), static_cast<float>(height));
        // The split lines come from the whole-pixel size. Vertical lines are drawn after
        // horizontal ones, so they lie on top where the two cross.
        const SplitGeometry lines =
            splitGeometry(width, height, settings.rows, settings.columns, settings.thickness, settings.border);
        for (const RectF& line : lines.horizontal)
            graphics.fillRectangle(brush, line.x, line.y, line.width, line.height);
        for (const RectF& line : lines.vertical) graphics.fillRectangle(brush, line.x, line.y, line.width, line.height);
    }
    return composing::encodeCanvas(canvas, format, width, height).bytes;
}

Picture noisePicture(int width, int height, std::uint32_t seed, std::uint32_t alphaStep) {
    Picture picture{width, height, {}};
    // The same seed always gives the same picture.
    std::uint32_t state = seed * 2654435761u + 1;
    for (int i = 0; i < width * height; ++i) {
        // One generator step for each pixel, in row order.
        state = state * 1103515245u + 12345u;
        // The alpha wraps every 256 steps. With alphaStep 3, pixel 100 gets (300 & 0xFF) = 44.
        const std::uint32_t alpha = alphaStep ? (static_cast<std::uint32_t>(i) * alphaStep) & 0xFF : 0xFF;
        // The colour takes the top 24 bits of the state, and alpha sits above it.
        picture.pixels.push_back((alpha << 24) | ((state >> 8) & 0xFFFFFF));
    }
    return picture;
}

}  // namespace pixmora::testing
