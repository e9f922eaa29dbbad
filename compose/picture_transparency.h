#pragma once
// Pictures with transparent parts (a logo or an icon as a PNG, a GIF with a
// transparent colour) and what the canvas they are composed on does with
// them: a format that holds alpha keeps the transparency, any other shows
// the transparent parts over white, as Explorer and browsers show them
// (whether a picture has such parts: DecodedPicture::hasTransparentPixels).
#include <cstdint>
#include <string>
#include <vector>

#include "base/shared_types.h"
#include "imaging/bitmap_object.h"

namespace pixmora {

// True for the output formats whose files hold alpha: PNG and TIFF.
bool formatKeepsTransparency(const std::string& outputFormat);

// The whole pixels a picture drawn into `area` touches: its edges rounded
// outward.
RectF wholePixelsAround(const RectF& area);

// Fills each area's whole pixels (wholePixelsAround) with opaque white, so
// that what is drawn there afterwards shows over white.
void fillWhite(BitmapObject& canvas, const std::vector<RectF>& areas);

}  // namespace pixmora
