// Which record each row of a work list's view shows.
#include "workitems/view_rows.h"

#include <algorithm>

#include <QQuickItem>

namespace workitems {

ViewRows::ViewRows(ItemListModel &model) : m_model(model) {
    using M = QAbstractItemModel;
    m_connections = {
        QObject::connect(&model, &M::rowsInserted,
                         [this](const QModelIndex &, int first, int last) { rowsInserted(first, last); }),
        QObject::connect(&model, &M::rowsRemoved,
                         [this](const QModelIndex &, int first, int last) { rowsRemoved(first, last); }),
        // A reset puts every row aside; the view binds the ones it shows again.
        QObject::connect(&model, &M::modelReset, [this] { unbindAll(); }),
        QObject::connect(&model, &M::dataChanged,
                         [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                             // A new colour of the priority marks changes no row's record.
                             if (roles != QList<int>{ItemListModel::PriorityColorRole})
                                 rearranged();
                         }),
    };
}

ViewRows::~ViewRows() {
    for (const auto &c : m_connections)
        QObject::disconnect(c);
}

double ViewRows::spacingFor(const Layout &layout, double rowHeight) {
    return layout.separation + (layout.heightFactor - 1) * std::max(0.0, rowHeight);
}

void ViewRows::applyLayout(QQuickItem *view, const Layout &layout, const QQuickItem *row) {
    if (!view || !row)
        return;
    const double spacing = spacingFor(layout, row->height());
    if (view->property("spacing").toDouble() != spacing)
        view->setProperty("spacing", spacing);
}

ViewRows::Bound *ViewRows::find(const QQuickItem *row) {
    for (Bound &b : m_rows)
        if (b.row == row)
            return &b;
    return nullptr;
}

int ViewRows::indexOf(const QQuickItem *row) const {
    for (const Bound &b : m_rows)
        if (row && b.row == row)
            return b.index;
    return -1;
}

int ViewRows::rowsMade() const {
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const Bound &b) { return !b.row.isNull(); }));
}

void ViewRows::setHolder(int index, QQuickItem *row) {
    auto &records = m_model.records();
    if (index >= 0 && std::size_t(index) < records.size())
        records[std::size_t(index)].itemGO = row;
}

void ViewRows::bind(int index, QQuickItem *row) {
    if (!row)
        return;
    std::erase_if(m_rows, [](const Bound &b) { return b.row.isNull(); });
    Bound *b = find(row);
    if (!b)
        b = &m_rows.emplace_back(Bound{row, -1});
    const int before = b->index;
    if (before >= 0 && m_model.records().size() > std::size_t(before) &&
        m_model.records()[std::size_t(before)].itemGO == row)
        setHolder(before, nullptr);
    b->index = index >= 0 && index < m_model.count() ? index : -1;
    // One row per record: a row the view still counted on that place no longer shows it.
    for (Bound &other : m_rows)
        if (&other != b && other.index == b->index)
            other.index = -1;
    setHolder(b->index, row);
    row->setVisible(true);
    if (m_rebound)
        m_rebound(row, b->index, before >= 0 && before == b->index);
}

void ViewRows::release(QQuickItem *row) {
    // A row put aside is hidden until the view reuses it (the view itself only stops drawing it).
    if (row)
        row->setVisible(false);
    Bound *b = find(row);
    if (!b || b->index < 0)
        return;
    auto &records = m_model.records();
    if (std::size_t(b->index) < records.size() && records[std::size_t(b->index)].itemGO == row)
        setHolder(b->index, nullptr);
    b->index = -1;
}

void ViewRows::unbindAll() {
    for (Bound &b : m_rows)
        b.index = -1;
}

void ViewRows::rowsInserted(int first, int last) {
    const int n = last - first + 1;
    for (Bound &b : m_rows)
        if (b.index >= first)
            b.index += n;
}

void ViewRows::rowsRemoved(int first, int last) {
    const int n = last - first + 1;
    for (Bound &b : m_rows) {
        if (b.index > last)
            b.index -= n;
        else if (b.index >= first)
            b.index = -1; // its record is gone; the view puts the row aside
    }
}

void ViewRows::rearranged() {
    // The rows stay at their places and show the records now there. A record takes its itemGO with
    // it as it moves, so a row whose place holds the record that names it still shows that record.
    auto &records = m_model.records();
    std::vector<char> same(m_rows.size(), 0);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Bound &b = m_rows[i];
        same[i] = b.row && b.index >= 0 && std::size_t(b.index) < records.size() &&
                  records[std::size_t(b.index)].itemGO == b.row;
    }
    for (ItemList &record : records)
        record.itemGO = nullptr;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Bound &b = m_rows[i];
        if (!b.row || b.index < 0)
            continue;
        setHolder(b.index, b.row);
        if (m_rebound)
            m_rebound(b.row, b.index, same[i] != 0);
    }
}

} // namespace workitems
