#pragma once

#include <atomic>

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace app {

// --time-todo (read by scripts/measure-startup.sh): once the start menu has been on screen for a
// while, clicks its to-do tile as a user would and prints how long it took from the press to the
// first frame drawn with the to-do board listed ("todo-open: click=<ns> sync=<ns> frame=<ns>", wall
// clock in nanoseconds since the Unix epoch; sync: that frame's scene handed to the renderer), then
// quits.
class TodoOpenProbe : public QObject {
    Q_OBJECT
public:
    // settleMs: how long the tile stays on screen before the click (the intro and what the app
    // does in idle time after its first frames are over by then).
    TodoOpenProbe(QQuickWindow &window, int settleMs);

private:
    void poll();
    void click(QQuickItem *tile);

    QQuickWindow &m_window;
    int m_settleMs;
    qint64 m_seenAt = -1; // steady milliseconds when the tile was first seen on screen
    long long m_clickNs = 0;
    long long m_syncNs = 0; // the main thread handed the first frame with the board to the renderer
    std::atomic<bool> m_clicked{false};
    std::atomic<bool> m_boardSynced{false}; // a frame with the board listed is being drawn
    std::atomic<bool> m_done{false};
};

} // namespace app
