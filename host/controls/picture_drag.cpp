#include "host/controls/picture_drag.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "host/core/control_registry.h"
#include "host/controls/picture_box.h"

namespace pixmora::host {
namespace {

struct DragGroup {
    std::vector<std::string> boxes;
    PictureDragHandler handler = nullptr;
};

// The one gesture there can be at a time: the mouse has one left button.
struct Gesture {
    HWND source = nullptr;
    POINT pressed{};  // screen coordinates
    bool dragging = false;
    HWND target = nullptr;  // the box framed as the drop target
};

std::vector<DragGroup>& groups() {
    static std::vector<DragGroup> all;
    return all;
}

Gesture& gesture() {
    static Gesture current;
    return current;
}

struct Member {
    const DragGroup* group = nullptr;
    int index = -1;
};

Member memberOf(HWND box) {
    const RegisteredControl* control = findControl(box);
    if (!control) return {};
    for (const DragGroup& group : groups())
        for (std::size_t k = 0; k < group.boxes.size(); ++k)
            if (group.boxes[k] == control->name) return {&group, static_cast<int>(k)};
    return {};
}

POINT screenPoint(HWND box, LPARAM lParam) {
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(box, &point);
    return point;
}

// The box of the source's group under the point, other than the source.
HWND targetUnder(HWND source, POINT point) {
    const Member member = memberOf(source);
    if (!member.group) return nullptr;
    std::vector<RECT> places;
    for (const std::string& name : member.group->boxes) {
        RECT place{};
        if (HWND box = controlHandle(name)) GetWindowRect(box, &place);
        places.push_back(place);
    }
    const int index = drag::boxAt(places, point, member.index);
    return index < 0 ? nullptr : controlHandle(member.group->boxes[static_cast<std::size_t>(index)]);
}

void frameTarget(HWND target) {
    Gesture& current = gesture();
    if (current.target == target) return;
    const HWND previous = current.target;
    current.target = target;
    if (previous) InvalidateRect(previous, nullptr, FALSE);
    if (target) InvalidateRect(target, nullptr, FALSE);
}

// Ends the gesture, whatever state it is in: the frame goes, and the mouse
// is let go when the source still holds it. The gesture is over before the
// capture goes, so the WM_CAPTURECHANGED that follows finds nothing to end.
void endGesture() {
    frameTarget(nullptr);
    const HWND source = std::exchange(gesture(), Gesture{}).source;
    if (source && GetCapture() == source) ReleaseCapture();
}

void onPressed(HWND box, LPARAM lParam) {
    if (!memberOf(box).group || !pictureBoxDrawnRectangle(box)) return;
    gesture() = Gesture{box, screenPoint(box, lParam), false, nullptr};
    SetCapture(box);
}

void onMoved(HWND box, LPARAM lParam) {
    Gesture& current = gesture();
    const POINT point = screenPoint(box, lParam);
    if (!current.dragging &&
        !drag::leftDragRectangle(current.pressed, point, {GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG)}))
        return;
    current.dragging = true;
    const HWND target = targetUnder(box, point);
    frameTarget(target);
    SetCursor(LoadCursorW(nullptr, target ? IDC_SIZEALL : IDC_NO));
}

void onReleased(HWND box, LPARAM lParam) {
    const Gesture ended = gesture();
    const HWND target = ended.dragging ? targetUnder(box, screenPoint(box, lParam)) : nullptr;
    endGesture();
    const Member member = memberOf(box);
    const RegisteredControl* from = findControl(box);
    const RegisteredControl* to = target ? findControl(target) : nullptr;
    if (member.group && member.group->handler && from && to) member.group->handler(from->name, to->name);
}

}  // namespace

void attachPictureDrag(std::vector<std::string> boxes, PictureDragHandler handler) {
    groups().push_back(DragGroup{std::move(boxes), handler});
}

void detachAllPictureDrags() {
    groups().clear();
    endGesture();
}

bool handlePictureDragMessage(HWND box, UINT message, LPARAM lParam) {
    const bool ours = gesture().source == box;
    switch (message) {
    case WM_LBUTTONDOWN: onPressed(box, lParam); return false;
    case WM_MOUSEMOVE:
        if (!ours) return false;
        onMoved(box, lParam);
        return true;
    case WM_LBUTTONUP:
        if (!ours) return false;
        onReleased(box, lParam);
        return true;
    case WM_CAPTURECHANGED:
        // Another window took the mouse (a message box, Alt+Tab): no drop.
        if (ours) endGesture();
        return false;
    case WM_DESTROY:
        // The source going ends the gesture; a target going loses its frame.
        if (ours)
            endGesture();
        else if (gesture().target == box)
            gesture().target = nullptr;
        return false;
    default: return false;
    }
}

bool cancelPictureDragOnEscape(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE || !gesture().source) return false;
    endGesture();
    return true;
}

bool isPictureDropTarget(HWND box) { return box && gesture().target == box; }

namespace drag {

bool leftDragRectangle(POINT pressed, POINT now, SIZE size) {
    return std::abs(now.x - pressed.x) > size.cx / 2 || std::abs(now.y - pressed.y) > size.cy / 2;
}

int boxAt(const std::vector<RECT>& boxes, POINT point, int source) {
    for (std::size_t k = 0; k < boxes.size(); ++k)
        if (static_cast<int>(k) != source && PtInRect(&boxes[k], point)) return static_cast<int>(k);
    return -1;
}

}  // namespace drag
}  // namespace pixmora::host
