#pragma once

#include <QByteArray>
#include <QIODevice>

namespace platform {

// A read-only, sequential device that Qt's NMEA readers read whole lines from. The link writes
// filtered lines into it; while nobody reads (a reader stopped), it keeps at most kMaxBuffered
// bytes, dropping the oldest lines first.
class NmeaPipe : public QIODevice {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBuffered = 64 * 1024;

    explicit NmeaPipe(QObject *parent = nullptr);

    void push(const QByteArray &line);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool canReadLine() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_buffer;
};

} // namespace platform
