#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace shell {

// The app's colour scheme as the user chose it: "Light" (the default), "Dark", or "System", which
// follows the desktop's preference (the freedesktop portal's colour scheme, else the platform
// palette). Stored under "App_Theme"; the effective scheme goes to the palette (Palette::setDark),
// which every screen and area theme binds.
class Appearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString choice READ choice WRITE setChoice NOTIFY changed)
    Q_PROPERTY(QStringList choices READ choices CONSTANT)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    // The last choice could not be stored ("" when it could).
    Q_PROPERTY(QString status READ status NOTIFY changed)

public:
    static inline const QString kKey = QStringLiteral("App_Theme");

    static Appearance *instance();
    static Appearance *create(QQmlEngine *, QJSEngine *);

    // Reads the stored choice and applies it; the app calls it once the store is open.
    void load();

    QString choice() const { return m_choice; }
    static QStringList choices();
    void setChoice(const QString &choice);
    bool dark() const;
    QString status() const { return m_status; }

    // What the desktop prefers, as last heard (tests set it).
    void setDesktopPrefersDark(bool dark);

signals:
    void changed();

private slots:
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    Appearance() = default;
    void apply();
    void askPortal();

    QString m_choice = QStringLiteral("Light");
    QString m_status;
    bool m_desktopDark = false;
    bool m_askedPortal = false;
};

} // namespace shell
