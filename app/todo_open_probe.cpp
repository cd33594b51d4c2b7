/*
 * A timer polls the scene until the tile has stayed visible long enough, then a synthetic press
 * and release go to the window. From there two window signals, handled directly on the thread that
 * emits them, take over: the first synchronisation with a started board stamps the sync time, and
 * the next swap stamps the frame time. The swap handler hands the printing and the exit to the
 * probe's own thread. Atomic flags carry this order between the threads and let each stage happen
 * once.
 */
#include "todo_open_probe.h"

#include <chrono>
#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTimer>

#include "todo/main_board.h"

namespace app {

namespace {

long long wallNs() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

// The wait is measured on the monotonic clock, so a change of the system time can neither shorten
// nor lengthen it.
qint64 steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Depth-first search by objectName that includes the root itself; the first match in child order
// wins.
QQuickItem *findItem(QQuickItem *root, const QString &name) {
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

} // namespace

TodoOpenProbe::TodoOpenProbe(QQuickWindow &window, int settleMs)
    : QObject(&window), m_window(window), m_settleMs(settleMs) {
    // Both run on the render thread while the main thread waits (or on the main thread where
    // there is no render thread), so the board is read safely and the swap is timed as it ends.
    connect(
        &window, &QQuickWindow::beforeSynchronizing, this,
        [this] {
            const todo::Main *board = todo::Main::current();
            // The exchange comes last so that the flag is not used up by a frame before the click
            // or without a started board; later frames find it set and leave m_syncNs alone.
            if (m_clicked && board && board->started() && !m_boardSynced.exchange(true))
                m_syncNs = wallNs();
        },
        Qt::DirectConnection);
    connect(
        &window, &QQuickWindow::frameSwapped, this,
        [this] {
            if (!m_boardSynced || m_done.exchange(true))
                return;
            const long long frameNs = wallNs();
            QMetaObject::invokeMethod(this, [this, frameNs] {
                std::printf("todo-open: click=%lld sync=%lld frame=%lld\n", m_clickNs, m_syncNs, frameNs);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        },
        Qt::DirectConnection);
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TodoOpenProbe::poll);
    timer->start(20);
}

void TodoOpenProbe::poll() {
    if (m_clicked)
        return;
    QQuickItem *tile = findItem(m_window.contentItem(), QStringLiteral("MenuTodo"));
    if (!tile || !tile->isVisible() || tile->opacity() < 1.0) {
        // Being missing, hidden or still fading in restarts the wait, so the settle time counts
        // one unbroken stretch.
        m_seenAt = -1;
        return;
    }
    if (m_seenAt < 0)
        m_seenAt = steadyMs();
    if (steadyMs() - m_seenAt >= m_settleMs)
        click(tile);
}

void TodoOpenProbe::click(QQuickItem *tile) {
    const QPointF at = tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2));
    const QPointF global = m_window.mapToGlobal(at);
    // Both are set before the press is sent, because sendEvent runs the handlers at once: their
    // work belongs in the measured time, and the sync handler ignores frames until m_clicked is
    // true.
    m_clickNs = wallNs();
    m_clicked = true;
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(&m_window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(&m_window, &release);
}

} // namespace app
