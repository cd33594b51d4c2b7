#pragma once

#include <vector>

#include <QPointF>
#include <QSet>
#include <QString>

namespace toolkit {

// One touch of the frame's snapshot. Positions are window pixels, origin top-left, y down.
struct Touch {
    enum Phase { Began, Moved, Stationary, Ended, Canceled };
    int fingerId = 0;
    QPointF position;
    Phase phase = Began;
};

// The per-frame input snapshot. Events that arrive between frames are applied, in order, when the
// next frame begins. A key that went down in a frame is held in that frame, so a tap shorter than a
// frame reads as went down, held and went up, all in one frame.
// Keys are Qt::Key values; the phone's back key (Qt::Key_Back) reads as Escape too.
class Input {
public:
    static bool GetKey(int key) { return s_now.held.contains(key) && !s_now.used.contains(key); }
    static bool GetKeyDown(int key) { return s_now.down.contains(key) && !s_now.used.contains(key); }
    static bool GetKeyUp(int key) { return s_now.up.contains(key) && !s_now.used.contains(key); }
    static bool anyKeyHeld();

    // Takes the key's current press for the caller: from now until the key is let go, nobody else
    // sees it held, go down or go up (a back press that closed a panel must not also act on the
    // screen beneath). The next press of the key reads as usual. Escape and the phone's back key
    // are one key here.
    static void UseKey(int key);

    // button 0 is the primary pointer (left mouse button or the first touch).
    static bool GetMouseButton(int button) { return s_now.buttonsHeld & (1 << button); }
    static bool GetMouseButtonDown(int button) { return s_now.buttonsDown & (1 << button); }
    static bool GetMouseButtonUp(int button) { return s_now.buttonsUp & (1 << button); }
    static QPointF mousePosition() { return s_now.pointer; }

    static int touchCount() { return int(s_now.touches.size()); }
    static Touch GetTouch(int index) { return s_now.touches.at(std::size_t(index)); }

    // "Horizontal" (left/right, A/D) and "Vertical" (down/up, S/W): -1, 0 or 1; up is +1.
    static float GetAxisRaw(const QString &axis);
    static float GetAxis(const QString &axis) { return GetAxisRaw(axis); }

    // Feeding, from the window's event filter or from tests.
    // A taken press (taken) is one a dialog or pop-up has used already: held, down and up read false
    // for it, as after UseKey.
    static void feedKey(int key, bool pressed, bool taken = false);
    static void feedPointer(QPointF position, int button, bool pressed);
    static void feedPointerMove(QPointF position);
    static void feedTouches(std::vector<Touch> touches);
    static void clear();

    // Called by the engine when a frame begins; true when any event was applied.
    static bool beginFrame();

private:
    struct Snapshot {
        QSet<int> pressed;        // keys down at the end of the applied events
        QSet<int> held, down, up; // as read this frame: held = pressed + went down
        QSet<int> used;           // presses taken by UseKey
        int buttonsHeld = 0, buttonsDown = 0, buttonsUp = 0;
        QPointF pointer;
        std::vector<Touch> touches;
    };
    struct Event {
        enum Kind { Key, Button, Move, Touches } kind;
        int code = 0;
        bool pressed = false;
        bool taken = false;
        QPointF position;
        std::vector<Touch> touches;
    };
    static Snapshot s_now;
    static std::vector<Event> s_pending;
};

} // namespace toolkit
