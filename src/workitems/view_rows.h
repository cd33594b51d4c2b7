#pragma once

#include <functional>
#include <vector>

#include <QMetaObject>
#include <QPointer>

#include "workitems/item_list_model.h"

class QQuickItem;

namespace workitems {

// The rows a list view shows for one work list, and which record each of them shows. The view
// makes rows only for the records in view (plus its cache) and hands them to other records as the
// list scrolls; each row reports itself through bind() when it is made or reused for an index and
// through release() when it is put aside. From that, and from the model's own changes (records
// inserted, removed, rearranged, replaced), every record's itemGO is its row while it has one and
// null otherwise, so that a tap or swipe on a row acts on the record that row shows.
//
// The view lays rows out by index: row i stands initialSeparation + i x (separation + heightFactor
// x H) below the top of the list's content, where H is the row height. That is a header of
// initialSeparation, the view's spacing separation + (heightFactor - 1) x H (set from the first row
// bound), and a footer as high as the header, so the last row scrolls fully into view.
class ViewRows {
public:
    struct Layout {
        double initialSeparation = 0; // pixels above the first row
        double separation = 0;        // pixels added to each row step
        double heightFactor = 1;      // the row step's share of the row height
    };
    // Called for a row bound to the record at index (-1: none); sameRecord when it still shows the
    // record it showed before (the list changed around it). Otherwise the press and edit state of
    // the record before go.
    using Rebound = std::function<void(QQuickItem *row, int index, bool sameRecord)>;

    explicit ViewRows(ItemListModel &model);
    ~ViewRows();
    ViewRows(const ViewRows &) = delete;
    ViewRows &operator=(const ViewRows &) = delete;

    void setRebound(Rebound rebound) { m_rebound = std::move(rebound); }

    // The view's spacing for rows of height rowHeight (pixels).
    static double spacingFor(const Layout &layout, double rowHeight);
    // Sets the view's spacing from the row's height, once the view has a row to measure.
    void applyLayout(QQuickItem *view, const Layout &layout, const QQuickItem *row);

    void bind(int index, QQuickItem *row);
    void release(QQuickItem *row);
    // The index a row shows, -1 when it shows none.
    int indexOf(const QQuickItem *row) const;
    // Rows the view holds, in view or put aside.
    int rowsMade() const;

private:
    struct Bound {
        QPointer<QQuickItem> row;
        int index = -1; // -1 while put aside
    };
    void setHolder(int index, QQuickItem *row);
    void unbindAll();
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);
    void rearranged();
    Bound *find(const QQuickItem *row);

    ItemListModel &m_model;
    std::vector<Bound> m_rows;
    std::vector<QMetaObject::Connection> m_connections;
    Rebound m_rebound;
};

} // namespace workitems
