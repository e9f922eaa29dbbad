#pragma once
// The settings the join and the split share.
#include <cstdint>
#include <optional>
#include <string>

#include "compose/composed_picture.h"

namespace pixmora {

struct CompositionSettings {
    double thickness = 1;             // bar or line thickness in pixels
    std::uint32_t colour = 0xFFFFFF;  // bar or line colour, Windows colour 0x00BBGGRR
    bool border = true;               // bars or lines along the bottom and right edges too
    // The format (GUID text) to encode in instead of the first picture's; none:
    // the first picture's own.
    std::optional<std::string> outputFormat;
    // True: a picture that was given but cannot be read, decoded or drawn makes
    // the composition fail with pictureUnreadable, naming the picture, instead
    // of leaving its place blank (join) or giving no source (split) as the
    // window does.
    bool refuseUnreadablePictures = false;
    // Told the time of each phase; none by default.
    PhaseObserver phaseObserver;
    // Where the pictures come from: the window keeps them decoded between
    // compositions. None: the composition decodes them itself, several at a
    // time (decodePictures), and lets each go as soon as it is on the canvas.
    PictureLoader loadPictures;
    // Whether the pictures decoded here are turned as their EXIF orientation
    // says (the default, as the window always does) or kept as stored.
    PictureOrientation orientation = PictureOrientation::upright;
};

}  // namespace pixmora
