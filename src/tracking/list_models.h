#pragma once

#include <vector>

#include <QAbstractListModel>
#include <QString>

#include "tracking/day_element.h"
#include "tracking/record.h"
#include "tracking/sleep_element.h"

namespace tracking {

// The texts of the sleep log's rows, from the records as stored. They throw the store's RecordError
// on a record whose times cannot be shown.
struct DayRowTexts {
    QString sleepUnits; // the number of sleeps
    QString date;
    QString duration; // the day's total sleep
    static DayRowTexts of(const DayElement &day);
};
struct SleepRowTexts {
    QString fromTo;
    QString sleepUnits; // the wake-ups inside the sleep, "" when none
    QString duration;
    static SleepRowTexts of(const SleepElement &sleep);
};
struct RecordRowTexts {
    QString start;
    QString end;
    QString duration;
    QString date; // the start's day
    static RecordRowTexts of(const Record &record);
};

// The rows of one of the sleep log's lists, for a ListView: a snapshot of the elements the view was
// given, never a live view of the store, so a list shows the store as it was when it was made. Each
// text is a role named as in the row texts above; a text that cannot be shown is logged once per
// snapshot and shown empty.
template <class Element, class Texts> class ElementListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setElements(std::vector<Element> elements) {
        beginResetModel();
        m_elements = std::move(elements);
        m_texts.assign(m_elements.size(), {});
        m_made.assign(m_elements.size(), false);
        m_loggedFailure = false;
        endResetModel();
    }
    const std::vector<Element> &elements() const { return m_elements; }

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_elements.size());
    }

protected:
    // The row's texts, made when the row is first shown.
    const Texts &textsAt(int row) const {
        const auto i = std::size_t(row);
        if (!m_made[i]) {
            m_made[i] = true;
            try {
                m_texts[i] = Texts::of(m_elements[i]);
            } catch (const std::exception &e) {
                if (!m_loggedFailure)
                    logRowFailure(e);
                m_loggedFailure = true;
            }
        }
        return m_texts[i];
    }
    bool valid(const QModelIndex &index) const {
        return index.isValid() && index.row() >= 0 && index.row() < int(m_elements.size());
    }

private:
    static void logRowFailure(const std::exception &e);

    std::vector<Element> m_elements;
    mutable std::vector<Texts> m_texts;
    mutable std::vector<bool> m_made;
    mutable bool m_loggedFailure = false;
};

class DayListModel : public ElementListModel<DayElement, DayRowTexts> {
public:
    enum Role { SleepUnits = Qt::UserRole + 1, Date, Duration };
    using ElementListModel::ElementListModel;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

class SleepListModel : public ElementListModel<SleepElement, SleepRowTexts> {
public:
    enum Role { FromTo = Qt::UserRole + 1, SleepUnits, Duration };
    using ElementListModel::ElementListModel;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

class RecordListModel : public ElementListModel<Record, RecordRowTexts> {
public:
    enum Role { Start = Qt::UserRole + 1, End, Duration, Date };
    using ElementListModel::ElementListModel;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace tracking
