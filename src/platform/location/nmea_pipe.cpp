/*
 * Queues pushed lines in m_buffer; readyRead announces them and readData takes bytes from the
 * front.
 */
#include "platform/location/nmea_pipe.h"

#include <cstring>

namespace platform {

NmeaPipe::NmeaPipe(QObject *parent) : QIODevice(parent) {
    // Unbuffered, so that unread bytes stay in m_buffer, where push can trim them.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void NmeaPipe::push(const QByteArray &line) {
    m_buffer.append(line);
    if (m_buffer.size() > kMaxBuffered) {
        // Keep whole lines: cut after the first line break past the excess.
        const qsizetype excess = m_buffer.size() - kMaxBuffered;
        // At 65600 bytes the excess is 64, so the search starts at index 63: a break there already
        // frees enough.
        const qsizetype nl = m_buffer.indexOf('\n', excess - 1);
        m_buffer.remove(0, nl < 0 ? m_buffer.size() : nl + 1);
    }
    emit readyRead();
}

qint64 NmeaPipe::bytesAvailable() const {
    return m_buffer.size() + QIODevice::bytesAvailable();
}

bool NmeaPipe::canReadLine() const {
    return m_buffer.contains('\n') || QIODevice::canReadLine();
}

qint64 NmeaPipe::readData(char *data, qint64 maxSize) {
    const qint64 n = qMin<qint64>(maxSize, m_buffer.size());
    std::memcpy(data, m_buffer.constData(), size_t(n));
    m_buffer.remove(0, n);
    return n;
}

} // namespace platform
