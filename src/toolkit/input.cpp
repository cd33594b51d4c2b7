/*
 * Turns queued input events into a snapshot that readers see for a whole frame. The feed functions
 * only append to s_pending, and beginFrame applies that queue in order to s_now. Between two frame
 * starts the snapshot changes only through UseKey, which hides a key's current press, and clear,
 * which resets everything.
 */
#include "toolkit/input.h"

namespace toolkit {

Input::Snapshot Input::s_now;
std::vector<Input::Event> Input::s_pending;

float Input::GetAxisRaw(const QString &axis) {
    // Opposite keys cancel out: Right with A gives 1 - 1 = 0, while Right with D still gives 1. A
    // used key counts as not pressed, since GetKey leaves it out.
    auto pressed = [](int a, int b) { return GetKey(a) || GetKey(b); };
    if (axis == QLatin1String("Horizontal"))
        return float(pressed(Qt::Key_Right, Qt::Key_D)) - float(pressed(Qt::Key_Left, Qt::Key_A));
    if (axis == QLatin1String("Vertical"))
        return float(pressed(Qt::Key_Up, Qt::Key_W)) - float(pressed(Qt::Key_Down, Qt::Key_S));
    return 0;
}

bool Input::anyKeyHeld() {
    for (int key : s_now.held)
        if (!s_now.used.contains(key))
            return true;
    return false;
}

void Input::UseKey(int key) {
    s_now.used.insert(key);
    // feedKey queues a back press under both codes, so taking one must take the other or the press
    // could still be read.
    if (key == Qt::Key_Escape)
        s_now.used.insert(Qt::Key_Back);
    else if (key == Qt::Key_Back)
        s_now.used.insert(Qt::Key_Escape);
}

void Input::feedKey(int key, bool pressed, bool taken) {
    s_pending.push_back({Event::Key, key, pressed, taken, {}, {}});
    if (key == Qt::Key_Back)
        s_pending.push_back({Event::Key, Qt::Key_Escape, pressed, taken, {}, {}});
}

void Input::feedPointer(QPointF position, int button, bool pressed) {
    s_pending.push_back({Event::Button, button, pressed, false, position, {}});
}

void Input::feedPointerMove(QPointF position) {
    s_pending.push_back({Event::Move, 0, false, false, position, {}});
}

void Input::feedTouches(std::vector<Touch> touches) {
    s_pending.push_back({Event::Touches, 0, false, false, {}, std::move(touches)});
}

void Input::clear() {
    s_now = Snapshot{};
    s_pending.clear();
}

bool Input::beginFrame() {
    // Used keys are pruned below, before the queue is applied. A used key released in this frame
    // is still in pressed at that point, so it stays used and its release is hidden too; the next
    // frame start drops it.
    s_now.down.clear();
    s_now.up.clear();
    // A taken press ends when its key is up at a frame's start.
    s_now.used.removeIf([](int key) { return !s_now.pressed.contains(key); });
    s_now.buttonsDown = s_now.buttonsUp = 0;
    // Touches that ended last frame are gone; the rest hold still unless an event moves them.
    std::erase_if(s_now.touches,
                  [](const Touch &t) { return t.phase == Touch::Ended || t.phase == Touch::Canceled; });
    for (auto &t : s_now.touches)
        t.phase = Touch::Stationary;

    for (auto &e : s_pending) {
        switch (e.kind) {
        case Event::Key:
            // A second press without a release between is ignored, so a key goes down once per
            // press.
            if (e.pressed && !s_now.pressed.contains(e.code)) {
                s_now.pressed.insert(e.code);
                s_now.down.insert(e.code);
                if (e.taken)
                    s_now.used.insert(e.code);
                else
                    s_now.used.remove(e.code); // a new press belongs to nobody yet
            } else if (!e.pressed && s_now.pressed.remove(e.code)) {
                // remove() is true only if the key was down, so a release without a known press is
                // not reported.
                s_now.up.insert(e.code);
            }
            break;
        case Event::Button: {
            // Codes 0, 1, 2 and 3 give the bits 1, 2, 4 and 8.
            const int bit = 1 << e.code;
            s_now.pointer = e.position;
            if (e.pressed && !(s_now.buttonsHeld & bit)) {
                s_now.buttonsHeld |= bit;
                s_now.buttonsDown |= bit;
            } else if (!e.pressed && (s_now.buttonsHeld & bit)) {
                s_now.buttonsHeld &= ~bit;
                s_now.buttonsUp |= bit;
            }
            break;
        }
        case Event::Move:
            s_now.pointer = e.position;
            break;
        case Event::Touches:
            // The event's list replaces the old one whole, so a finger missing from it is gone.
            s_now.touches = std::move(e.touches);
            break;
        }
    }
    const bool any = !s_pending.empty();
    s_pending.clear();
    s_now.held = s_now.pressed;
    // After a press and a release in one queue, pressed is empty again but down still has the key;
    // the union makes it read as held.
    s_now.held.unite(s_now.down);
    return any;
}

} // namespace toolkit
