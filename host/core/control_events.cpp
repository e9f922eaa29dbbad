/*
 * Keeps one handler per control name for each kind of event, in maps keyed by name, plus a single
 * handler for the window's creation. The attach functions fill or empty these maps. Each raise
 * function looks the name up and runs the handler it finds through runShowingFailure. The maps are
 * function-local statics made on first use. detachAllEvents empties every map and clears the
 * creation handler.
 */
#include "host/core/control_events.h"

#include <map>
#include <string>

#include "host/dialogs/failure_message.h"

namespace pixmora::host {
namespace {

// std::less<> lets find search with a string_view without building a std::string.
template <typename Handler>
using HandlerMap = std::map<std::string, Handler, std::less<>>;

EventHandler createdHandler = nullptr;

HandlerMap<EventHandler>& textChangedHandlers() {
    static HandlerMap<EventHandler> map;
    return map;
}
HandlerMap<EventHandler>& clickedHandlers() {
    static HandlerMap<EventHandler> map;
    return map;
}
HandlerMap<SpinnerHandler>& spinnerHandlers() {
    static HandlerMap<SpinnerHandler> map;
    return map;
}
HandlerMap<PictureBoxHandler>& pictureResizedHandlers() {
    static HandlerMap<PictureBoxHandler> map;
    return map;
}

template <typename Handler>
void attach(HandlerMap<Handler>& map, std::string_view name, Handler handler) {
    // Attaching again replaces the earlier handler; attaching nullptr erases the entry, and does
    // nothing for a name that has none.
    if (handler)
        map.insert_or_assign(std::string(name), handler);
    else if (auto found = map.find(name); found != map.end())
        map.erase(found);
}

template <typename Handler>
Handler find(const HandlerMap<Handler>& map, std::string_view name) {
    // An unknown name simply yields nullptr here, without the registry's unknown-name report.
    auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

void attachCreated(EventHandler handler) { createdHandler = handler; }
void attachTextChanged(std::string_view name, EventHandler handler) { attach(textChangedHandlers(), name, handler); }
void attachClicked(std::string_view name, EventHandler handler) { attach(clickedHandlers(), name, handler); }
void attachSpinnerPressed(std::string_view name, SpinnerHandler handler) { attach(spinnerHandlers(), name, handler); }
void attachPictureResized(std::string_view name, PictureBoxHandler handler) {
    attach(pictureResizedHandlers(), name, handler);
}

void detachAllEvents() {
    createdHandler = nullptr;
    textChangedHandlers().clear();
    clickedHandlers().clear();
    spinnerHandlers().clear();
    pictureResizedHandlers().clear();
}

void raiseCreated() {
    if (createdHandler) runShowingFailure(createdHandler);
}

void raiseTextChanged(std::string_view name) {
    if (auto handler = find(textChangedHandlers(), name)) runShowingFailure(handler);
}

void raiseClicked(std::string_view name) {
    if (auto handler = find(clickedHandlers(), name)) runShowingFailure(handler);
}

void raiseSpinnerPressed(std::string_view name, int direction) {
    // The lambda captures the handler and the direction by reference and is run within this call.
    if (auto handler = find(spinnerHandlers(), name)) runShowingFailure([&] { handler(direction); });
}

void raisePictureResized(std::string_view name) {
    // The handler gets the name that the event was raised for.
    if (auto handler = find(pictureResizedHandlers(), name)) runShowingFailure([&] { handler(name); });
}

}  // namespace pixmora::host
