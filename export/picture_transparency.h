#pragma once
// Pictures with transparent parts (a logo or an icon as a PNG, a GIF with a
// transparent colour) and what the canvas they are composed on does with
// them: a format that holds alpha keeps the transparency, any other shows
// the transparent parts over white, as Explorer and browsers show them.
#include <cstdint>
#include <string>
#include <vector>

#include "base/shared_types.h"
#include "imaging/bitmap_object.h"
#include "imaging/decoded_picture.h"

namespace pixmora {

// True for the output formats whose files hold alpha: PNG and TIFF.
bool formatKeepsTransparency(const std::string& outputFormat);

// True when some pixel of the picture is not fully opaque. Only pictures
// whose pixel format carries alpha, or whose palette has a colour that is not
// opaque, are looked at pixel by pixel; a picture in such a format whose every
// pixel is opaque (a PNG with an alpha channel it does not use) counts as
// opaque, so it composes exactly as a picture without alpha does. A picture
// that is no bitmap (a metafile) counts as opaque.
bool hasTransparentPixels(DecodedPicture& picture);

// The whole pixels a picture drawn into `area` touches: its edges rounded
// outward.
RectF wholePixelsAround(const RectF& area);

// Fills each area's whole pixels (wholePixelsAround) with opaque white, so
// that what is drawn there afterwards shows over white.
void fillWhite(BitmapObject& canvas, const std::vector<RectF>& areas);

}  // namespace pixmora
