#pragma once
// Picture boxes: each shows the picture last written into it, as encoded file
// bytes or as a picture already decoded, centred, shrunk to fit when larger
// than the box and never enlarged; transparent parts of a picture show the
// box's own background (the button face colour) through them. Bytes that are
// not a picture, and empty bytes, leave it empty. The box makes the picture at
// the size it shows it once (makeShownPicture) and keeps only that. When the box changes size (the
// window moved to a monitor of another DPI), it raises its "picture resized"
// handler, which shows the picture again from its source at the new size;
// until then, and without a handler, the copy it has is drawn scaled.
#include <windows.h>

#include <optional>
#include <string_view>

#include "base/shared_types.h"
#include "imaging/image_object.h"

namespace pixmora::host {

inline constexpr wchar_t kPictureBoxClass[] = L"PixmoraPictureBox";

void registerPictureBoxClass();
HWND createPictureBox(HWND parent, int id, const RECT& place);

// Decodes the bytes through the imaging toolkit and shows them.
void setPictureBoxPicture(HWND box, const ByteArray& bytes);
// Writes a picture into the named picture box; an empty ByteArray clears it.
void writePicture(std::string_view controlName, const ByteArray& bytes);
// Shows a decoded picture (a composed canvas, a dropped file's picture) without
// encoding it first; null clears the box. The picture is not kept.
void setPictureBoxImage(HWND box, ImageObject* picture);
void showPicture(std::string_view controlName, ImageObject* picture);

// Where the box draws its picture, in its own coordinates; nothing when it
// shows none.
std::optional<RectI> pictureBoxDrawnRectangle(HWND box);
std::optional<RectI> pictureDrawnRectangle(std::string_view controlName);
// The size of the copy of the picture the box keeps and draws; nothing when
// it shows none.
std::optional<SIZE> pictureBoxShownSize(HWND box);

}  // namespace pixmora::host
