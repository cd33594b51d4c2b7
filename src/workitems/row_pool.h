#pragma once

#include <functional>
#include <vector>

#include <QPointer>
#include <QString>

#include "workitems/item_list.h"

class QQuickItem;

namespace workitems {

// The rows of one work list, made only for the records in view plus a margin and handed on to
// other records as the list scrolls, so that a list of any length costs a screenful of rows. A
// record's itemGO is its row while it has one and null otherwise; rows out of use stay hidden under
// the content area for the next record that scrolls in.
//
// Rows are laid out by index: row i goes to (0.05 W, initialSeparation + i * (separation +
// heightFactor * H)) in the content area, where W is the content's width and H the row height
// (all rows of a template have the template's height), and takes 0.9 W as its width. The content
// area's implicit height holds every record's place, so a surrounding Flickable scrolls them all.
class RowPool {
public:
    struct Layout {
        double initialSeparation = 0; // pixels above the first row
        double separation = 0;        // pixels added to each row step
        double heightFactor = 1;      // the row step's share of the row height
    };
    // Fills a row with what its record shows (texts, colours, the row script's state).
    using Bind = std::function<void(QQuickItem *row, const ItemList &record)>;

    static constexpr int kMargin = 4; // rows kept bound beyond each edge of the view

    explicit RowPool(QString templateName = {}) : m_template(std::move(templateName)) {}

    void setTemplate(const QString &name) { m_template = name; }

    // Gives rows to the records in view and takes them from those out of it, then places the rows
    // in use. A row being swiped (keepX) keeps its x. bind runs for each record that gets a row.
    void layOut(QQuickItem *content, std::vector<ItemList> &items, const Layout &layout,
                const QQuickItem *keepX, const Bind &bind);
    // Takes the record's row back, as the record leaves the list.
    void release(ItemList &record);
    void releaseAll(std::vector<ItemList> &items);

    int rowsMade() const;
    int rowsInUse() const;

    // The part of content that can be seen, as its top and bottom in content coordinates: content's
    // extent cut by every clipping ancestor and by the window. Empty (0, 0) when content is in no
    // window and nothing clips it.
    static std::pair<double, double> visibleSpan(const QQuickItem *content);

private:
    QQuickItem *take(QQuickItem *content);
    void giveBack(QQuickItem *row);
    bool isFree(const QQuickItem *row) const;

    QString m_template;
    std::vector<QPointer<QQuickItem>> m_rows; // every row made, in use or not
    std::vector<QPointer<QQuickItem>> m_free; // hidden, waiting for a record
    double m_rowHeight = -1;                  // pixels, measured on the first row made
};

} // namespace workitems
