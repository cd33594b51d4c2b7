/*
 * Cuts the stream at '\n' in two states, collecting into m_partial or skipping an over-long line;
 * both carry over from one feed to the next, so a line may arrive in any number of pieces.
 */
#include "platform/location/nmea_line_filter.h"

#include <cstring>

namespace platform {

QList<QByteArray> NmeaLineFilter::feed(const QByteArray &data) {
    QList<QByteArray> lines;
    const char *p = data.constData();
    const char *end = p + data.size();
    while (p < end) {
        const char *nl = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const qint64 chunk = (nl ? nl : end) - p;
        if (m_skipping) {
            m_skipped += chunk;
        } else if (m_partial.size() + chunk > kMaxLine + (nl && nl > p && nl[-1] == '\r' ? 1 : 0)) {
            m_skipping = true;
            // Bytes already held count too: with 4000 held and a chunk of 200, m_skipped starts at
            // 4200, and later chunks add to it until the break.
            m_skipped = m_partial.size() + chunk;
            m_partial.clear();
            m_partial.squeeze();
        } else {
            m_partial.append(p, chunk);
        }
        if (!nl)
            break;
        if (m_skipping) {
            if (dropped)
                dropped(m_skipped);
            m_skipping = false;
            m_skipped = 0;
        } else {
            m_partial.append('\n');
            lines.append(m_partial);
            m_partial.clear();
        }
        p = nl + 1;
    }
    return lines;
}

void NmeaLineFilter::reset() {
    if (m_skipping && dropped)
        dropped(m_skipped);
    m_skipping = false;
    m_skipped = 0;
    m_partial.clear();
}

} // namespace platform
