#pragma once

#include <functional>

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "toolkit/behaviour.h"

namespace shell {

// The bar at the bottom of a screen after a change that can be taken back ("Deleted "Buy milk"",
// with its Undo button) for kSeconds. The change itself is committed before the bar shows; undo
// writes the old state back, so a kill, a scene change or the bar running out loses nothing. A new
// offer replaces the one on show (that change stays). The bar's QML binds text and showing and
// calls Undo from its button and from Ctrl+Z.
class UndoBar : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
    QML_ELEMENT

public:
    static constexpr double kSeconds = 6; // unscaled frame time

    using Behaviour::Behaviour;
    ~UndoBar() override;

    // On the bar of the current scene; without one the change simply stays (logged).
    static void Offer(const QString &text, std::function<void()> undo);
    // The bar of the current scene, or null.
    static UndoBar *current() { return s_current; }

    const QString &text() const { return m_text; }
    bool showing() const { return bool(m_undo); }
    // Runs the offered undo once and hides the bar; nothing when none is on show.
    Q_INVOKABLE void Undo();
    // Hides the bar; the change stays.
    Q_INVOKABLE void Dismiss();

signals:
    void changed();

protected:
    void Awake() override;
    void Update() override;

private:
    static inline QPointer<UndoBar> s_current;
    QString m_text;
    std::function<void()> m_undo;
    double m_shown = 0; // seconds on show
};

} // namespace shell
