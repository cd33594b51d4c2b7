/*
 * Holds one transport at a time and passes what it delivers through m_filter to the pipes.
 * m_wanted carries the caller's wish: open sets it and runs connectNow, close clears it, and
 * connectNow and lost do nothing without it. A loss goes through lost, which tears the transport
 * down and arms m_retry, whose timeout runs connectNow again. Incoming bytes go through take,
 * which also marks the link connected. All this runs on signals and a timer, so the link's thread
 * needs an event loop.
 */
#include "platform/location/nmea_link.h"

#include <QNetworkDatagram>
#include <QSerialPort>
#include <QTcpSocket>
#include <QUdpSocket>

#include "platform/location/nmea_pipe.h"
#include "toolkit/log.h"

namespace platform {

NmeaLink::NmeaLink(Kind kind, QString host, quint16 port, QString path, QObject *parent)
    : QObject(parent), m_kind(kind), m_host(std::move(host)), m_port(port), m_path(std::move(path)) {
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &NmeaLink::connectNow);
    m_filter.dropped = [this](qint64 bytes) {
        toolkit::Log::warning(
            QStringLiteral("Dropped a line of %1 bytes from the NMEA receiver at %2 (at most %3)")
                .arg(bytes)
                .arg(describe())
                .arg(NmeaLineFilter::kMaxLine));
    };
}

NmeaLink::~NmeaLink() {
    dropTransport();
}

QString NmeaLink::describe() const {
    switch (m_kind) {
    case Kind::Tcp:
        return QStringLiteral("tcp:%1:%2").arg(m_host).arg(m_port);
    case Kind::Udp:
        return QStringLiteral("udp:%1").arg(m_port);
    case Kind::Serial:
        return m_path;
    }
    return {};
}

NmeaPipe *NmeaLink::addPipe() {
    auto *pipe = new NmeaPipe(this);
    m_pipes << pipe;
    return pipe;
}

void NmeaLink::open() {
    if (m_wanted)
        return;
    m_wanted = true;
    m_retryMs = kFirstRetryMs;
    m_lossLogged = false;
    connectNow();
}

void NmeaLink::close() {
    // Cleared before the teardown, so that a slot on connectedChanged already sees isOpen() false.
    m_wanted = false;
    m_retry.stop();
    dropTransport();
}

void NmeaLink::dropTransport() {
    // Half a line from the old connection must not be joined to the first bytes of the next one.
    m_filter.reset();
    if (m_transport) {
        QIODevice *t = m_transport;
        m_transport = nullptr;
        // Cut before close(), whose own signals would otherwise come back into lost and arm a
        // retry.
        t->disconnect(this);
        t->close();
        // Deleted later, since lost can be running inside a signal of this very transport.
        t->deleteLater();
    }
    if (m_connected) {
        m_connected = false;
        emit connectedChanged();
    }
}

void NmeaLink::lost(const QString &why) {
    if (!m_wanted)
        return;
    dropTransport();
    if (!m_lossLogged) {
        toolkit::Log::warning(
            QStringLiteral("The NMEA receiver at %1 is not there (%2); trying again by itself")
                .arg(describe(), why));
        m_lossLogged = true;
    }
    m_retry.start(m_retryMs);
    // The wait just started uses the old value; the doubled one is for the next loss. Losses
    // without data in between wait 1, 2, 4, 8, 16 and then 30 s, as 32 s is capped.
    m_retryMs = qMin(m_retryMs * 2, kLastRetryMs);
}

void NmeaLink::take(const QByteArray &bytes) {
    // The first bytes make the link connected, not the socket's connect or the port's open, so a
    // receiver that accepts but stays silent does not count as connected.
    if (!m_connected) {
        m_connected = true;
        emit connectedChanged();
    }
    // Data came: the next loss starts its back-off afresh.
    m_retryMs = kFirstRetryMs;
    if (m_lossLogged) {
        toolkit::Log::info(QStringLiteral("The NMEA receiver at %1 is back").arg(describe()));
        m_lossLogged = false;
    }
    for (const QByteArray &line : m_filter.feed(bytes))
        for (NmeaPipe *pipe : m_pipes)
            pipe->push(line);
}

void NmeaLink::connectNow() {
    if (!m_wanted)
        return;
    dropTransport();
    switch (m_kind) {
    case Kind::Tcp: {
        auto *socket = new QTcpSocket(this);
        m_transport = socket;
        // Read a bounded piece at a time, so that a flood never holds a frame for long.
        socket->setReadBufferSize(kReadPiece);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { take(socket->readAll()); });
        connect(socket, &QTcpSocket::disconnected, this,
                [this] { lost(QStringLiteral("the connection closed")); });
        connect(socket, &QTcpSocket::errorOccurred, this,
                [this, socket](QAbstractSocket::SocketError) { lost(socket->errorString()); });
        // Returns at once; a failure to connect arrives later through errorOccurred.
        socket->connectToHost(m_host, m_port, QIODevice::ReadOnly);
        break;
    }
    case Kind::Udp: {
        auto *socket = new QUdpSocket(this);
        m_transport = socket;
        connect(socket, &QUdpSocket::readyRead, this, [this, socket] {
            // Drains the queue, because QUdpSocket may not signal the next datagram while one is
            // left unread.
            while (socket->hasPendingDatagrams()) {
                QByteArray data = socket->receiveDatagram().data();
                // A datagram is whole lines; one without its line break still ends a sentence.
                if (!data.endsWith('\n'))
                    data.append('\n');
                take(data);
            }
        });
        // The shared address lets another program that also shares it listen on the same port.
        // Once bound, nothing here calls lost, so connected() stays true when the sender falls
        // silent.
        if (!socket->bind(QHostAddress::AnyIPv4, m_port,
                          QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
            lost(socket->errorString());
        break;
    }
    case Kind::Serial: {
        auto *port = new QSerialPort(m_path, this);
        m_transport = port;
        port->setReadBufferSize(kReadPiece);
        port->setBaudRate(QSerialPort::Baud4800);
        connect(port, &QSerialPort::readyRead, this, [this, port] { take(port->readAll()); });
        connect(port, &QSerialPort::errorOccurred, this, [this, port](QSerialPort::SerialPortError e) {
            // A port that is gone or fails to read; settings a device cannot take are no loss.
            if (e == QSerialPort::ResourceError || e == QSerialPort::DeviceNotFoundError ||
                e == QSerialPort::PermissionError || e == QSerialPort::ReadError ||
                e == QSerialPort::OpenError)
                lost(port->errorString());
            else if (e != QSerialPort::NoError && e != QSerialPort::TimeoutError)
                toolkit::Log::info(
                    QStringLiteral("NMEA receiver at %1: %2").arg(describe(), port->errorString()));
        });
        if (!port->open(QIODevice::ReadOnly))
            lost(port->errorString());
        break;
    }
    }
}

} // namespace platform
