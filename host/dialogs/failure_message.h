#pragma once
// A failure inside something the window does (out of memory for a picture,
// most likely) ends in a message box, not in the end of the program.
#include <string_view>

namespace pixmora::host {

inline constexpr std::string_view kOutOfMemoryMessage =
    "内存不足，未能完成这一步。请关闭其他程序或换用较小的图片后再试。";
inline constexpr std::string_view kInternalFailureMessage = "程序内部出错，未能完成这一步。";

// Runs the action. An exception it lets out, thrown on this thread or on a
// helper thread of its work, is shown in the program's message box
// (kOutOfMemoryMessage when memory ran out, kInternalFailureMessage for any
// other) and goes no further; the window stays as the action left it and goes
// on taking input.
template <typename Action>
void runShowingFailure(Action&& action);

// Shows the message for the exception being handled; only inside a catch.
void showCaughtFailure();

template <typename Action>
void runShowingFailure(Action&& action) {
    try {
        action();
    } catch (...) {
        showCaughtFailure();
    }
}

}  // namespace pixmora::host
