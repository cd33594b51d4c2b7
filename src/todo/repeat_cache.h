#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QtGlobal>

struct icalrecurrencetype;

namespace todo {

// The occurrences of repeat rules kept between questions, so that a to-do asked about again (the
// calendar's next refresh, the next month, the next tick) does not cost a fresh libical walk: a
// libical iterator takes some microseconds to make and about as much per occurrence.
//
// Each distinct rule text is parsed once. Each series (rule text and first occurrence) keeps a
// window: every occurrence from a time on, up to and including the first one past what was last
// asked, so a later question inside it is answered from memory and one past it continues from
// there. A rule with COUNT numbers its occurrences from the first, so its window also keeps the
// number of its last occurrence: a walk continues from there (through the same rule without
// COUNT, stopping at the count) instead of counting again from the start.
//
// Everything is keyed by the rule text and the start themselves: a changed rule or start is a
// different series and never meets an old answer.
class RepeatCache {
public:
    // Local wall-clock seconds: Julian day * 86 400 + seconds of the day (floating, like the
    // to-do times).
    using Wall = qint64;

    RepeatCache();
    ~RepeatCache();

    // The one cache of the program (no threads use it).
    static RepeatCache &instance();

    // The rule libical reads from text, parsed once per distinct text; null when it refuses it.
    const icalrecurrencetype *rule(const QString &text);
    // The first occurrence strictly after after, as a local date-time; nothing when there is none
    // (or none within the walk's bound).
    std::optional<QDateTime> next(const QString &rule, Wall start, Wall after);
    // The occurrences from first to last (both included), ascending, appended to out.
    void between(const QString &rule, Wall start, Wall first, Wall last, std::vector<Wall> &out);

    // Forgets every rule and series (tests compare against fresh walks).
    void clear();

    // Up to this many series are kept; past it the cache starts again empty.
    static constexpr int kMaxSeries = 20'000;
    // Occurrences a window keeps: older ones drop off its front.
    static constexpr int kWindowSize = 64;

private:
    struct Rule;
    struct Series;
    struct Key {
        QString rule;
        Wall start;
        bool operator==(const Key &o) const { return start == o.start && rule == o.rule; }
    };
    friend size_t qHash(const Key &k, size_t seed) { return qHashMulti(seed, k.rule, k.start); }

    Series *series(const QString &rule, Wall start);
    // Makes the window of s hold every occurrence from from on, up to the first one after to.
    void fill(Series &s, Wall from, Wall to);

    QHash<QString, std::shared_ptr<Rule>> m_rules; // null value: a text libical refuses
    QHash<Key, std::shared_ptr<Series>> m_series;
};

} // namespace todo
