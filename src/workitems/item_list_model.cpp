// A work list as a list model: records in display order, one role per field.
#include "workitems/item_list_model.h"

#include <algorithm>

namespace workitems {

ItemListModel::ItemListModel(QObject *parent) : QAbstractListModel(parent) {}

void ItemListModel::append(ItemList record) {
    insert(m_records.size(), std::move(record));
}

// A position past the end is clamped to an append: at 9 with 3 records becomes 3. The begin and
// end calls must enclose the change to m_records, or attached views lose count of the rows.
void ItemListModel::insert(std::size_t at, ItemList record) {
    at = std::min(at, m_records.size());
    beginInsertRows(QModelIndex(), int(at), int(at));
    m_records.insert(m_records.begin() + std::ptrdiff_t(at), std::move(record));
    endInsertRows();
}

// Out of range returns a default record and announces nothing. Otherwise the record is moved out
// before erase destroys its slot.
ItemList ItemListModel::takeAt(std::size_t at) {
    if (at >= m_records.size())
        return {};
    beginRemoveRows(QModelIndex(), int(at), int(at));
    ItemList taken = std::move(m_records[at]);
    m_records.erase(m_records.begin() + std::ptrdiff_t(at));
    endRemoveRows();
    return taken;
}

void ItemListModel::setRecords(std::vector<ItemList> records) {
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
}

// Announced as changed data, not as a reset or moved rows, so the view keeps its rows and reads
// them again. An empty list has no first or last index to name.
void ItemListModel::reorder() {
    if (!m_records.empty())
        emit dataChanged(index(0), index(count() - 1));
}

void ItemListModel::changed(std::size_t at) {
    if (at < m_records.size())
        emit dataChanged(index(int(at)), index(int(at)));
}

// An unchanged set announces nothing; a new one names only the colour role, so the other fields
// aren't read again.
void ItemListModel::setPriorityColors(const std::array<QVariant, 4> &colors) {
    if (colors == m_priorityColors)
        return;
    m_priorityColors = colors;
    if (!m_records.empty())
        emit dataChanged(index(0), index(count() - 1), {PriorityColorRole});
}

QVariant ItemListModel::priorityColor(Priority priority) const {
    const int p = static_cast<int>(priority);
    // Priorities 0 to 2 pick their own slot; anything else, such as -1 or 7, takes slot 3.
    return m_priorityColors[p >= 0 && p < 3 ? std::size_t(p) : 3];
}

// The list is flat: a valid parent is a record, and records have no children.
int ItemListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ItemListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const ItemList &r = m_records[std::size_t(index.row())];
    switch (role) {
    case ProductNameRole:
        return r.productName;
    case PriorityRole:
        return static_cast<int>(r.priority);
    case PriorityColorRole:
        return priorityColor(r.priority);
    case SupermarketRole:
        return r.supermarket;
    case TagRole:
        return r.tag;
    case BoughtRole:
        return r.bought;
    default:
        return {};
    }
}

QHash<int, QByteArray> ItemListModel::roleNames() const {
    return {
        {ProductNameRole, "productName"}, {PriorityRole, "priority"}, {PriorityColorRole, "priorityColor"},
        {SupermarketRole, "supermarket"}, {TagRole, "tag"},           {BoughtRole, "bought"}};
}

} // namespace workitems
