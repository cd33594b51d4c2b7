#include "workitems/row_pool.h"

#include <algorithm>
#include <cmath>

#include <QQuickItem>
#include <QQuickWindow>

#include "toolkit/objects.h"
#include "workitems/screen_helpers.h"

namespace workitems {
namespace {

constexpr double kUnbounded = 1e12; // pixels: farther than any list reaches
constexpr int kStacked = 64;        // rows bound when the step is not positive and every row overlaps

} // namespace

std::pair<double, double> RowPool::visibleSpan(const QQuickItem *content) {
    if (!content)
        return {0, 0};
    QRectF seen(-kUnbounded, -kUnbounded, 2 * kUnbounded, 2 * kUnbounded);
    bool bounded = false;
    for (const QQuickItem *at = content->parentItem(); at; at = at->parentItem()) {
        if (!at->clip())
            continue;
        seen &= at->mapRectToItem(content, QRectF(0, 0, at->width(), at->height()));
        bounded = true;
    }
    if (const QQuickWindow *window = content->window()) {
        seen &= content->mapRectFromScene(QRectF(0, 0, window->width(), window->height()));
        bounded = true;
    }
    if (!bounded || seen.isEmpty())
        return {0, 0};
    return {seen.top(), seen.bottom()};
}

int RowPool::rowsMade() const {
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const auto &row) { return !row.isNull(); }));
}

int RowPool::rowsInUse() const {
    int used = 0;
    for (const auto &row : m_rows)
        if (row && !isFree(row))
            ++used;
    return used;
}

bool RowPool::isFree(const QQuickItem *row) const {
    return std::any_of(m_free.begin(), m_free.end(), [row](const auto &free) { return free.data() == row; });
}

QQuickItem *RowPool::take(QQuickItem *content) {
    while (!m_free.empty()) {
        QPointer<QQuickItem> row = m_free.back();
        m_free.pop_back();
        if (row && row->parentItem() == content) {
            toolkit::Objects::setActive(row, true);
            return row;
        }
    }
    QQuickItem *row = makeRow(m_template, content);
    if (!row)
        return nullptr;
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [](const auto &r) { return r.isNull(); }),
                 m_rows.end());
    m_rows.emplace_back(row);
    if (m_rowHeight < 0)
        m_rowHeight = row->height();
    return row;
}

void RowPool::giveBack(QQuickItem *row) {
    if (!row || isFree(row))
        return;
    toolkit::Objects::setActive(row, false);
    m_free.emplace_back(row);
}

void RowPool::release(ItemList &record) {
    giveBack(qobject_cast<QQuickItem *>(record.itemGO.data()));
    record.itemGO = nullptr;
}

void RowPool::releaseAll(std::vector<ItemList> &items) {
    for (ItemList &record : items)
        release(record);
}

void RowPool::layOut(QQuickItem *content, std::vector<ItemList> &items, const Layout &layout,
                     const QQuickItem *keepX, const Bind &bind) {
    if (!content)
        return;
    const qsizetype n = qsizetype(items.size());
    if (n == 0) {
        for (const auto &row : m_rows)
            giveBack(row);
        content->setImplicitHeight(0);
        return;
    }
    if (m_rowHeight < 0) // measure the template on a first row, kept for the first record in view
        giveBack(take(content));
    const double h = std::max(0.0, m_rowHeight);
    const double step = layout.separation + layout.heightFactor * h;

    // The records whose rows can be seen, and a margin on each side.
    qsizetype first = 0;
    qsizetype last = std::min<qsizetype>(n, kStacked) - 1;
    if (step > 0) {
        const auto [top, bottom] = visibleSpan(content);
        first = qsizetype(std::floor((top - layout.initialSeparation - h) / step)) - kMargin;
        last = qsizetype(std::ceil((bottom - layout.initialSeparation) / step)) + kMargin;
        first = std::clamp<qsizetype>(first, 0, n - 1);
        last = std::clamp<qsizetype>(last, first, n - 1);
    }

    // Rows held by records out of view (or by records no longer in the list) come back first, so
    // that the records coming into view can have them.
    qsizetype boundInView = 0;
    for (qsizetype i = first; i <= last; ++i)
        if (items[std::size_t(i)].itemGO)
            ++boundInView;
    if (rowsInUse() > boundInView) {
        for (qsizetype i = 0; i < n; ++i)
            if ((i < first || i > last) && items[std::size_t(i)].itemGO &&
                items[std::size_t(i)].itemGO != keepX)
                release(items[std::size_t(i)]);
        std::vector<const QObject *> inView;
        for (qsizetype i = first; i <= last; ++i)
            if (QObject *row = items[std::size_t(i)].itemGO.data())
                inView.push_back(row);
        for (const auto &row : m_rows)
            if (row && row != keepX && std::find(inView.begin(), inView.end(), row.data()) == inView.end())
                giveBack(row);
    }

    const double width = content->width();
    const double x = 0.05 * width;
    for (qsizetype i = first; i <= last; ++i) {
        ItemList &record = items[std::size_t(i)];
        auto *row = qobject_cast<QQuickItem *>(record.itemGO.data());
        if (!row) {
            row = take(content);
            if (!row)
                break; // no template: nothing to show, logged where the row was made
            record.itemGO = row;
            if (bind)
                bind(row, record);
        }
        const double y = layout.initialSeparation + double(i) * step;
        if (row == keepX)
            row->setY(y);
        else
            row->setPosition(QPointF(x, y));
        row->setWidth(0.9 * width);
    }
    // Room below the last row as above the first, so the last row scrolls fully into view.
    const double lastTop = layout.initialSeparation + double(n - 1) * std::max(0.0, step);
    content->setImplicitHeight(lastTop + h + std::max(0.0, layout.initialSeparation));
}

} // namespace workitems
