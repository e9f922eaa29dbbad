/*
 * Shows message and question boxes through MessageBoxW with the shared title and flags. When a
 * test hook is set, it passes on the same title, text and flags and shows no box. Each hook lives
 * in a function-local static, so it exists before its first use.
 */
#include "host/dialogs/message_box.h"

#include "base/text_conversion.h"

namespace pixmora::host {
namespace {

MessageBoxHook& hook() {
    static MessageBoxHook instance;
    return instance;
}

QuestionHook& questionHook() {
    static QuestionHook instance;
    return instance;
}

}  // namespace

void showMessage(std::string_view text) {
    if (hook()) {
        hook()(kMessageTitle, std::string(text), kMessageFlags);
        return;
    }
    MessageBoxW(nullptr, toWideText(text).c_str(), toWideText(kMessageTitle).c_str(), kMessageFlags);
}

bool askYesNo(std::string_view text) {
    if (questionHook()) return questionHook()(kMessageTitle, std::string(text), kQuestionFlags);
    // Closing the box without choosing still returns something other than IDYES, so it counts as
    // false.
    return MessageBoxW(nullptr, toWideText(text).c_str(), toWideText(kMessageTitle).c_str(), kQuestionFlags) == IDYES;
}

void setMessageBoxHook(MessageBoxHook newHook) { hook() = std::move(newHook); }

void setQuestionHook(QuestionHook newHook) { questionHook() = std::move(newHook); }

}  // namespace pixmora::host
