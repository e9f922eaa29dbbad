/*
 * Computes where a picture sits in its box: centred, and shrunk by one factor that keeps its
 * proportions only when it overflows the box.
 */
#include "host/controls/picture_fit.h"

#include <algorithm>
#include <cmath>

namespace pixmora::host {

RectI fitPictureInBox(int boxWidth, int boxHeight, int pictureWidth, int pictureHeight) {
    if (boxWidth <= 0 || boxHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
    int width = pictureWidth;
    int height = pictureHeight;
    if (pictureWidth > boxWidth || pictureHeight > boxHeight) {
        const double factor =
            std::min(static_cast<double>(boxWidth) / pictureWidth, static_cast<double>(boxHeight) / pictureHeight);
        // Rounding may land one pixel outside the box or at zero, so each side is held between 1
        // and the box. Example: a 400x100 picture in a 100x50 box gives a factor of min(0.25, 0.5)
        // = 0.25, so 100x25, placed at (0, 12).
        width = std::clamp(static_cast<int>(std::lround(pictureWidth * factor)), 1, boxWidth);
        height = std::clamp(static_cast<int>(std::lround(pictureHeight * factor)), 1, boxHeight);
    }
    return {(boxWidth - width) / 2, (boxHeight - height) / 2, width, height};
}

}  // namespace pixmora::host
