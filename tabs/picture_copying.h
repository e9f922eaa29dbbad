#pragma once
// Ctrl+C and "复制": the composed picture on the clipboard, at full size, as a
// bitmap (CF_DIB) and as PNG; a picture with transparency as PNG and as a
// bitmap (CF_DIBV5) with its alpha, and as CF_DIB over white, as programs that
// read only that format would show it. The formats are announced at once and
// made only when something pastes them, from the settings as they were at the
// copy, so a large picture costs nothing until then. Whether the picture has
// transparency is known from the canvas its preview box shows.
#include <windows.h>

#include <functional>
#include <string_view>
#include <vector>

#include "base/shared_types.h"
#include "compose/composed_picture.h"

namespace pixmora {

inline constexpr std::string_view kNothingToCopyMessage = "没有可以复制的图片：请先放入图片。";
inline constexpr std::string_view kClipboardNotFreeMessage = "剪贴板正被其他程序使用，没有复制，请稍后再试。";

// Composes the picture's canvas (composeJoinCanvas with the settings of the moment).
using CanvasComposer = std::function<ComposedPicture()>;

// With a picture shown in the preview box, offers it on the clipboard;
// otherwise says there is nothing to copy.
void copyPictureWith(std::string_view previewBox, CanvasComposer compose);

// Notes whether the canvas the preview box now shows (null: none) has
// transparency, for the formats a copy from that box offers.
void noteShownCanvas(std::string_view previewBox, BitmapObject* canvas);

// The formats a copy offers, the most telling first: CF_DIB and PNG for an
// opaque picture; PNG, CF_DIBV5 and CF_DIB for one with transparency.
std::vector<UINT> copiedFormats(bool transparent);

// The data of the formats (CF_DIB, CF_DIBV5, the PNG format) made from one
// composition; an empty entry for a format that could not be made.
std::vector<ByteArray> clipboardPictures(const CanvasComposer& compose, const std::vector<UINT>& formats);

}  // namespace pixmora
