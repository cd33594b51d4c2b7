#pragma once

#include <array>
#include <vector>

#include <QAbstractListModel>
#include <QVariant>

#include "workitems/item_list.h"

namespace workitems {

// One work list as a list model: its records in display order, for a list view that makes rows only
// for what is in view and hands them on as the list scrolls. Each row binds the roles of its record
// (name, priority with its colour, work type, tag, done). The list screens change the records through
// the operations below, which tell the view what changed, or through reorder() after rearranging
// them in place (the orderings), which keeps the rows where they stand and gives them the records
// now at their places. No Qt Quick: tested without a window.
// (No meta-object of its own: the model library runs no moc; the screens count through their own
// properties.)
class ItemListModel : public QAbstractListModel {
public:
    enum Role : int {
        ProductNameRole = Qt::UserRole + 1,
        PriorityRole, // the stored number: Low 0, Med 1, High 2, or whatever a file held
        PriorityColorRole,
        SupermarketRole,
        TagRole,
        BoughtRole,
    };

    explicit ItemListModel(QObject *parent = nullptr);

    std::vector<ItemList> &records() { return m_records; }
    const std::vector<ItemList> &records() const { return m_records; }
    int count() const { return int(m_records.size()); }

    void append(ItemList record);
    void insert(std::size_t at, ItemList record);
    ItemList takeAt(std::size_t at);
    // Every record replaced (an import, a clear).
    void setRecords(std::vector<ItemList> records);
    void clear() { setRecords({}); }
    // The records were rearranged or edited in place: every row shows the record now at its index.
    void reorder();
    // The record at `at` was edited in place.
    void changed(std::size_t at);

    // The colour of each priority's mark (Low, Med, High), then the value for a priority outside
    // them (an invalid colour: the row keeps its own), as the screen gives them: colours are Qt GUI
    // values, which this library holds without looking into.
    void setPriorityColors(const std::array<QVariant, 4> &colors);
    QVariant priorityColor(Priority priority) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<ItemList> m_records;
    std::array<QVariant, 4> m_priorityColors;
};

} // namespace workitems
