#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace location {

// The location settings as the Sources page edits them: the source ("Location_Source"), the
// antenna's height above the ground ("Location_AntennaHeight", metres) and the two fix quality
// thresholds ("Location_GoodAccuracy", "Location_FairAccuracy", metres). Each setter checks its
// text and stores it (an empty text goes back to the default); a text that is not a valid value
// is not stored and `error` says why. The source takes effect at the service's next start.
class LocationSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString source READ source NOTIFY changed)
    Q_PROPERTY(QString antennaHeight READ antennaHeight NOTIFY changed)
    Q_PROPERTY(QString goodAccuracy READ goodAccuracy NOTIFY changed)
    Q_PROPERTY(QString fairAccuracy READ fairAccuracy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    QML_ELEMENT

public:
    using QObject::QObject;

    QString source() const;
    QString antennaHeight() const;
    QString goodAccuracy() const;
    QString fairAccuracy() const;
    QString error() const { return m_error; }

    Q_INVOKABLE bool setSource(const QString &text);
    Q_INVOKABLE bool setAntennaHeight(const QString &text);
    Q_INVOKABLE bool setGoodAccuracy(const QString &text);
    Q_INVOKABLE bool setFairAccuracy(const QString &text);

signals:
    void changed();

private:
    bool store(const char *key, const QString &text);
    bool fail(const QString &why);
    bool setThreshold(const char *key, const QString &text);

    QString m_error;
};

} // namespace location
