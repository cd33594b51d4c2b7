#pragma once

#include <functional>

#include <QByteArray>
#include <QList>

namespace platform {

// Cuts an NMEA byte stream into lines and drops every line longer than kMaxLine bytes. NMEA
// sentences are at most 82 characters; a longer line is noise or an attack, and a stream without
// line breaks must not grow a buffer without end. At most kMaxLine bytes of an unfinished line are
// kept; the rest of an over-long line is skipped as it arrives, and each such line is reported
// once, with its length, when its line break comes (or when reset()).
class NmeaLineFilter {
public:
    static constexpr int kMaxLine = 4096; // bytes, line break excluded

    // Called once per dropped line with the bytes it held.
    std::function<void(qint64 bytes)> dropped;

    // The complete lines in `data` (each with its "\n"), after what earlier calls left unfinished.
    QList<QByteArray> feed(const QByteArray &data);
    // Forgets an unfinished line (the stream was cut); an over-long one is reported.
    void reset();

    qint64 pendingBytes() const { return m_partial.size(); }

private:
    QByteArray m_partial;
    bool m_skipping = false; // inside an over-long line, until its line break
    qint64 m_skipped = 0;    // bytes of that line so far
};

} // namespace platform
