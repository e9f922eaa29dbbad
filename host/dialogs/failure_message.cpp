#include "host/dialogs/failure_message.h"

#include <exception>
#include <new>
#include <stdexcept>

#include "host/dialogs/message_box.h"

namespace pixmora::host {
namespace {

std::string_view caughtFailureText() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return kOutOfMemoryMessage;
    } catch (const std::length_error&) {
        // A buffer asked for more than the address space can hold.
        return kOutOfMemoryMessage;
    } catch (...) {
        return kInternalFailureMessage;
    }
}

}  // namespace

void showCaughtFailure() {
    const std::string_view text = caughtFailureText();
    try {
        showMessage(text);
    } catch (...) {
        // Not even the message could be had: the window goes on without it.
    }
}

}  // namespace pixmora::host
