#pragma once
// The program's message boxes: title "提示", modal to the task; a message
// with an OK button, a question with 是 and 否.
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace pixmora::host {

inline constexpr const char* kMessageTitle = "提示";
inline constexpr UINT kMessageFlags = MB_OK | MB_TASKMODAL;
// 否 is the default button, so that Enter pressed out of habit never
// replaces a file.
inline constexpr UINT kQuestionFlags = MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 | MB_TASKMODAL;

// Shows the text in a message box without owner and waits until it is closed.
void showMessage(std::string_view text);

// Asks the text in a message box without owner and waits for the answer:
// true for 是, false for 否 (or the box closed otherwise).
bool askYesNo(std::string_view text);

// Replaces the message box, for tests: the hook receives what would be shown
// (title, text, flags) and no box appears. An empty hook restores the box.
using MessageBoxHook = std::function<void(const std::string& title, const std::string& text, UINT flags)>;
void setMessageBoxHook(MessageBoxHook hook);

// Replaces the question box, for tests: the hook receives what would be asked
// (title, text, flags) and gives the answer (true for 是); no box appears. An
// empty hook restores the box.
using QuestionHook = std::function<bool(const std::string& title, const std::string& text, UINT flags)>;
void setQuestionHook(QuestionHook hook);

}  // namespace pixmora::host
