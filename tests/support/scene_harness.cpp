/*
 * Builds the platform, QML engine, window and toolkit engine in that order and takes them down in
 * reverse, with the temporary folder outliving them. Time moves only through step(), which first
 * delivers pending events and then runs one engine frame. Input goes in by two ways: the toolkit's
 * key snapshot, or real events sent to the window. LogRecorder listens to the toolkit's log for as
 * long as it exists.
 */
#include "support/scene_harness.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

#include "toolkit/frame_time.h"
#include "toolkit/input.h"
#include "toolkit/log.h"
#include "toolkit/scene_manager.h"

namespace app {
void registerScenes();
}

namespace testing_support {

SceneHarness::SceneHarness(bool phone) : m_phone(phone) {
    m_platform = std::make_unique<platform::Platform>(platform::Folders::under(m_dir.path()), phone);
    build();
}

SceneHarness::~SceneHarness() {
    // The engine was given plain pointers to the window and the QML engine, so it goes first.
    m_engine.reset();
    m_window.reset();
    m_qml.reset();
    m_platform.reset();
}

void SceneHarness::build() {
    m_qml = std::make_unique<QQmlEngine>();
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(420, 860);
    m_engine = std::make_unique<toolkit::Engine>(m_qml.get(), m_window.get());
    app::registerScenes();
    m_window->show();
}

// Keeps m_dir, so saved data survives, but everything else is new: items, components and
// references fetched before the call are no longer valid.
void SceneHarness::restart() {
    m_engine.reset();
    m_window.reset();
    m_qml.reset();
    m_platform.reset();
    m_platform = std::make_unique<platform::Platform>(platform::Folders::under(m_dir.path()), m_phone);
    build();
}

bool SceneHarness::load(const QString &sceneName) {
    return toolkit::SceneManager::loadNow(toolkit::SceneManager::indexOf(sceneName));
}

void SceneHarness::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        QCoreApplication::processEvents();
        m_engine->step(dt);
    }
}

void SceneHarness::advance(double seconds, double dt) {
    // The small allowance absorbs rounding: sixty additions of 1/60 may end just below 1, which
    // would cost an extra frame. Unscaled time is used, so the loop still ends with a time scale
    // of 0.
    const double end = toolkit::Time::unscaledTime() + seconds - 1e-9;
    while (toolkit::Time::unscaledTime() < end)
        step(1, dt);
}

QQuickItem *SceneHarness::find(const QString &nameOrPath) const {
    return toolkit::Objects::findIncludingInactive(nameOrPath);
}

QVariant SceneHarness::property(const QString &nameOrPath, const char *name) const {
    QQuickItem *item = find(nameOrPath);
    return item ? item->property(name) : QVariant();
}

bool SceneHarness::tap(const QString &nameOrPath) {
    return tap(find(nameOrPath));
}

bool SceneHarness::tap(QQuickItem *item) {
    if (!item || !item->isVisible())
        return false;
    // Layouts place their children at the next polish, which the window runs only when it draws:
    // polish the item's ancestors first, so the press lands where the item is now, not where it
    // was at the last drawing.
    QList<QQuickItem *> chain;
    for (QQuickItem *i = item; i; i = i->parentItem())
        chain.prepend(i);
    // Goes from the root down, as a parent's layout decides the size and place its children work
    // with.
    for (QQuickItem *i : chain)
        i->ensurePolished();
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, centre);
    // The frame between press and release lets the app see the button held. It may also load
    // another scene and destroy the item, so the item isn't touched after the press.
    step();
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, centre);
    step();
    return true;
}

void SceneHarness::keyDown(int key) {
    // Bypasses the window, so shortcuts and the focused item don't see this key. It counts as held
    // until keyUp is called.
    toolkit::Input::feedKey(key, true);
}
void SceneHarness::keyUp(int key) {
    toolkit::Input::feedKey(key, false);
}

bool SceneHarness::type(const QString &nameOrPath, const QString &text) {
    QQuickItem *item = find(nameOrPath);
    if (!item)
        return false;
    item->forceActiveFocus();
    // Key events carrying the text, so any script (Arabic, CJK) types as it would from an IME.
    for (const QChar c : text) {
        // The key code is 0 and only the text matters. A character outside the basic plane goes
        // out as two events, one for each surrogate half.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QGuiApplication::sendEvent(m_window.get(), &press);
        QGuiApplication::sendEvent(m_window.get(), &release);
    }
    step();
    return true;
}

void SceneHarness::keyClick(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(m_window.get(), Qt::Key(key), modifiers);
    step();
}

void SceneHarness::typeKeys(const QString &text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QGuiApplication::sendEvent(m_window.get(), &press);
        QGuiApplication::sendEvent(m_window.get(), &release);
    }
    step();
}

QImage SceneHarness::grab() {
    return m_window->grabWindow();
}

LogRecorder::LogRecorder() {
    // The callback holds this recorder's address, so the destructor must unsubscribe it, and lines
    // logged before construction are not seen.
    m_id = toolkit::Log::subscribe([this](const QString &m, const QString &t, toolkit::LogType type) {
        m_lines.push_back({m, t, int(type)});
    });
}

LogRecorder::~LogRecorder() {
    toolkit::Log::unsubscribe(m_id);
}

bool LogRecorder::contains(const QString &text) const {
    return count(text) > 0;
}

// Counts lines, not occurrences: a message holding the text twice adds one.
int LogRecorder::count(const QString &text) const {
    int n = 0;
    for (const auto &l : m_lines)
        if (l.message.contains(text))
            ++n;
    return n;
}

} // namespace testing_support
