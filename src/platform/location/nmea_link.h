#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "platform/location/nmea_line_filter.h"

class QIODevice;

namespace platform {

class NmeaPipe;

// A connection to an NMEA receiver: over TCP (gpsd's NMEA port, a receiver bridge), UDP (a
// receiver or multiplexer sending datagrams to a port here) or a serial port. Every line goes
// through the line filter into the pipes the readers read. When the receiver goes away (the
// connection closes, the port fails) the link reconnects by itself after 1, 2, 4 … 30 s; close()
// ends it and open() starts afresh at once.
class NmeaLink : public QObject {
    Q_OBJECT
public:
    enum class Kind { Tcp, Udp, Serial };
    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kLastRetryMs = 30000;
    static constexpr qint64 kReadPiece = 64 * 1024; // bytes taken from the transport at a time

    NmeaLink(Kind kind, QString host, quint16 port, QString path, QObject *parent = nullptr);
    ~NmeaLink() override;

    // A reader's own pipe; the link keeps it.
    NmeaPipe *addPipe();

    void open();
    void close();
    bool isOpen() const { return m_wanted; }
    bool connected() const { return m_connected; }
    // Milliseconds until the next attempt after a loss (the back-off), 0 while connected.
    int retryInMs() const { return m_connected ? 0 : m_retryMs; }
    QString describe() const;

signals:
    void connectedChanged();

private:
    void connectNow();
    void lost(const QString &why);
    void take(const QByteArray &bytes);
    void dropTransport();

    Kind m_kind;
    QString m_host;
    quint16 m_port;
    QString m_path;
    QPointer<QIODevice> m_transport;
    QList<NmeaPipe *> m_pipes;
    NmeaLineFilter m_filter;
    QTimer m_retry;
    int m_retryMs = kFirstRetryMs;
    bool m_wanted = false;
    bool m_connected = false;
    bool m_lossLogged = false;
};

} // namespace platform
