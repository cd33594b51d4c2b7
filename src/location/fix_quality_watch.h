#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace location {

// The fix quality of the location service's last fix, for a glance from anywhere (the start
// menu's tile): the class of its horizontal accuracy by the thresholds in the settings, whether
// a fix has come at all, and whether it is recent (at most kRecentMs old). It only reads the
// service; it never starts it. Refresh() reads again (a timer in the screen calls it).
class FixQualityWatch : public QObject {
    Q_OBJECT
    Q_PROPERTY(int quality READ quality NOTIFY changed)
    Q_PROPERTY(bool hasFix READ hasFix NOTIFY changed)
    Q_PROPERTY(bool recent READ recent NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    QML_ELEMENT

public:
    static constexpr qint64 kRecentMs = 60000;

    explicit FixQualityWatch(QObject *parent = nullptr);

    int quality() const { return m_quality; }
    bool hasFix() const { return m_hasFix; }
    bool recent() const { return m_recent; }
    QString text() const { return m_text; }

    Q_INVOKABLE void Refresh();

    // The two thresholds from the settings, metres (defaults when unset; a value that is no
    // distance is logged once and the default used).
    static double goodThreshold();
    static double fairThreshold();

signals:
    void changed();

private:
    int m_quality = 0;
    bool m_hasFix = false;
    bool m_recent = false;
    QString m_text;
};

} // namespace location
