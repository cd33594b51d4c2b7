#pragma once

#include <optional>

#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "toolkit/behaviour.h"

namespace shell {

// A short text in a box over the screen for a given number of seconds ("Saved").
class PopUp : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(double maxTime MEMBER MaxTime NOTIFY changed) // MaxTime, seconds
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
    QML_ELEMENT

public:
    enum class PopUpStat : qint32 { Off = 0, Start = 1, Finished = 2 };

    using Behaviour::Behaviour;

    PopUpStat _popupstat = PopUpStat::Off;
    static inline QPointer<PopUp> _popup; // the pop-up of the current scene
    double timer = 0;                     // seconds shown so far
    double MaxTime = 1;
    QString _title;

    // On the registered pop-up; nothing (a log line) when the scene has none.
    static void PopUpStart(const QString &title, double max_time);
    Q_INVOKABLE void popupStart(const QString &title, double max_time);

    bool showing() const { return _popupstat == PopUpStat::Start; }

    // The box and its font (pixels, from the window's top-left). The desktop box is 100 × 50 at
    // (60, 100) with font 15; the phone box 500 × 200 at (100, 500) with font 40, scaled down as a
    // whole on a window narrower than its right edge. The box grows to hold title when the
    // wrapped text overflows it, never past the window's edges.
    struct Layout {
        QRectF box;
        int fontSize;
    };
    static Layout BoxLayout(bool phone, const QSizeF &screen, const QString &title);

signals:
    void changed();

protected:
    void Awake() override { _popup = this; }
    void Update() override;
    void OnGUI() override;

private:
    struct LaidOut {
        bool phone;
        QSizeF screen;
        QString title;
        Layout layout;
    };
    std::optional<LaidOut> m_laidOut; // the last layout, measured again only when its inputs change
};

} // namespace shell
