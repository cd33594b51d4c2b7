// The base of the sleep log's list views: rows kept in step with the view's elements.
#include "tracking/abstrac_list_controller.h"

#include "toolkit/log.h"
#include "toolkit/objects.h"

namespace tracking {

QQuickItem *findPath(QQuickItem *root, const QString &path) {
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!root || parts.isEmpty())
        return nullptr;
    QQuickItem *head = toolkit::Objects::findBelow(root, parts.first());
    if (!head || parts.size() == 1)
        return head;
    return toolkit::Objects::child(head, parts.mid(1).join(QLatin1Char('/')));
}

void AbstracListController::findContainer(const QString &childPath) {
    m_container = findPath(item(), childPath);
    const char *cls = metaObject()->className();
    if (!m_container)
        toolkit::Log::error(QStringLiteral("%1: no container \"%2\"").arg(QLatin1String(cls), childPath));
    else if (m_container->metaObject()->indexOfProperty("reuseItems") < 0) {
        toolkit::Log::error(
            QStringLiteral("%1: container \"%2\" is not a list view").arg(QLatin1String(cls), childPath));
        m_container = nullptr;
    }
}

void AbstracListController::refresh() {
    const int n = elementCount();
    if (m_currentSize == n || !m_container)
        return;
    // A reset drops the old rows; the list then makes (or reuses) the visible ones at once.
    m_currentSize = n;
    resetModel();
    QMetaObject::invokeMethod(m_container, "forceLayout");
    emit countChanged();
}

void AbstracListController::bindRow(int index, QQuickItem *row) {
    if (row && index >= 0 && index < elementCount() && index < count())
        addElement(index, row);
}

} // namespace tracking
