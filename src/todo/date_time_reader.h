#pragma once

#include <array>
#include <limits>
#include <optional>

#include <QDateTime>
#include <QHash>
#include <QStringView>

namespace todo {

// Reads many stored date-times in a row, each to exactly what DateTimeText::Parse gives. Making a
// local date-time from its wall-clock fields searches the time-zone data (mktime); converting an
// instant takes one look-up (localtime). So the UTC offset of each local day is found once, and
// on a day whose offset holds from its first second to its last every time of it is made from its
// instant; on a day with a change of offset (daylight saving), and outside the years the zone data
// covers, each is made from its fields as Parse does.
class DateTimeReader {
public:
    std::optional<QDateTime> Parse(QStringView text);

private:
    static constexpr int kMixed = std::numeric_limits<int>::min();
    // Seconds east of UTC for the whole local day, or kMixed.
    int dayOffset(qint64 julianDay);
    QHash<qint64, int> m_offsets; // by Julian day
    int m_lastOffset = kMixed;    // of the last day found to keep one
    // The last days asked for, by Julian day modulo their count: stored date-times cluster on
    // a few days, and this is found before any hash is worked out.
    struct Recent {
        qint64 day = -1;
        int offset = 0;
    };
    std::array<Recent, 256> m_recent{};
};

} // namespace todo
