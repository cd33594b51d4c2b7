// The rows of the sleep log's lists as list models, and the texts each row shows.
#include "tracking/list_models.h"

#include "toolkit/log.h"
#include "tracking/time_record_utility.h"

namespace tracking {

// The braces fill the struct's members in declaration order. All three are QString, so reordering
// the struct would swap the texts without a compile error.
DayRowTexts DayRowTexts::of(const DayElement &day) {
    return {QString::number(day.GetSleepCount()), TimeRecordUtility::DateTimeToDateString(day.date),
            TimeRecordUtility::MiliSecToDuration(day.GetTotalSleepTime())};
}

SleepRowTexts SleepRowTexts::of(const SleepElement &sleep) {
    SleepRowTexts t;
    // With no records, sleepUnits and fromTo stay empty, and front() and back() are not called on
    // an empty list.
    const int records = sleep.GetSleepPhaseCount();
    // The wake-ups are the gaps between records, one fewer than the records: three records give
    // "2", one gives an empty text.
    t.sleepUnits = records >= 2 ? QString::number(records - 1) : QString();
    t.duration = TimeRecordUtility::MiliSecToDuration(sleep.GetTotalSleepTime());
    // Records are latest first: the sleep runs from the last one's start to the first one's end.
    if (records > 0)
        t.fromTo = TimeRecordUtility::DateTimeToTimeString(sleep.records.back().getStartDateTime()) +
                   QStringLiteral(" - ") +
                   TimeRecordUtility::DateTimeToTimeString(sleep.records.front().getEndDateTime());
    return t;
}

RecordRowTexts RecordRowTexts::of(const Record &record) {
    // An empty endMil is no number, so getEndDateTime throws. textsAt then leaves all four texts
    // of the row empty, not the end alone.
    return {TimeRecordUtility::DateTimeToTimeString(record.getStartDateTime()),
            TimeRecordUtility::DateTimeToTimeString(record.getEndDateTime()),
            TimeRecordUtility::DurationAsString(record),
            TimeRecordUtility::DateTimeToDateString(record.getStartDateTime())};
}

// The body sits here, not in the header, which keeps the header free of the log. The
// instantiations at the end of the file make it linkable.
template <class Element, class Texts>
void ElementListModel<Element, Texts>::logRowFailure(const std::exception &e) {
    toolkit::Log::error(QStringLiteral("Sleep log: showing a row failed: ") + QString::fromUtf8(e.what()));
}

QVariant DayListModel::data(const QModelIndex &index, int role) const {
    // textsAt indexes its vectors without a range check, so the row must be checked first.
    if (!valid(index))
        return {};
    // The first role asked of a row builds all its texts; later roles read the kept copy until
    // setElements replaces the snapshot.
    const DayRowTexts &t = textsAt(index.row());
    switch (role) {
    case SleepUnits:
        return t.sleepUnits;
    case Date:
        return t.date;
    case Duration:
        return t.duration;
    default:
        return {};
    }
}

QHash<int, QByteArray> DayListModel::roleNames() const {
    return {{SleepUnits, "sleepUnits"}, {Date, "date"}, {Duration, "duration"}};
}

// Role numbers belong to one model: SleepUnits is Qt::UserRole + 2 here but Qt::UserRole + 1 in
// DayListModel, so they must not be mixed between models.
QVariant SleepListModel::data(const QModelIndex &index, int role) const {
    if (!valid(index))
        return {};
    const SleepRowTexts &t = textsAt(index.row());
    switch (role) {
    case FromTo:
        return t.fromTo;
    case SleepUnits:
        return t.sleepUnits;
    case Duration:
        return t.duration;
    default:
        return {};
    }
}

// Delegates reach the texts by these names, so renaming one here breaks the QML that uses it.
QHash<int, QByteArray> SleepListModel::roleNames() const {
    return {{FromTo, "fromTo"}, {SleepUnits, "sleepUnits"}, {Duration, "duration"}};
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const {
    if (!valid(index))
        return {};
    const RecordRowTexts &t = textsAt(index.row());
    switch (role) {
    case Start:
        return t.start;
    case End:
        return t.end;
    case Duration:
        return t.duration;
    case Date:
        return t.date;
    default:
        return {};
    }
}

QHash<int, QByteArray> RecordListModel::roleNames() const {
    return {{Start, "start"}, {End, "end"}, {Duration, "duration"}, {Date, "date"}};
}

// textsAt in the header calls logRowFailure, whose body only this file sees. A new element and
// texts pair that is used from other files needs its own line here.
template class ElementListModel<DayElement, DayRowTexts>;
template class ElementListModel<SleepElement, SleepRowTexts>;
template class ElementListModel<Record, RecordRowTexts>;

} // namespace tracking
