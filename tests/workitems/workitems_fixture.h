#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>

#include "support/scene_harness.h"
#include "toolkit/objects.h"
#include "workitems/items_list_chunk.h"

namespace workitems_test {

using testing_support::SceneHarness;
using workitems::ItemsListChunk;

inline QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

inline QStringList productNames(const std::vector<workitems::ItemList> &list) {
    QStringList out;
    for (const auto &r : list)
        out << r.productName;
    return out;
}

// A row's top in its list's content, measured from the content's first pixel (the gap above the
// first row included). The list view's content item starts at its origin, not at 0.
inline double rowTop(const QQuickItem *row) {
    const QQuickItem *content = row ? row->parentItem() : nullptr;
    const QQuickItem *view = content ? content->parentItem() : nullptr;
    return row->y() - (view ? view->property("originY").toDouble() : 0);
}

// The rows a list's content shows: its visible rows standing for a record (the gaps above and
// below the rows are not rows).
inline int rowsShown(const QQuickItem *content) {
    int shown = 0;
    for (const QQuickItem *child : content->childItems())
        if (child->isVisible() && child->property("productName").isValid())
            ++shown;
    return shown;
}

// The work item list scene on a fresh data folder, opened and imported.
class WorkItemsScreen : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    void open() {
        ASSERT_TRUE(h.load(QStringLiteral("WorkItems")));
        h.step(2);
    }
    void restart() {
        h.restart();
        open();
    }

    ItemsListChunk *chunk() const {
        return h.component<ItemsListChunk>(QStringLiteral("WorkItemsController"));
    }
    QString status() const { return h.property(QStringLiteral("Status_Txt"), "text").toString(); }
    QStringList options(const QString &picker) const { return h.property(picker, "model").toStringList(); }
    // The list files live in the persistent data folder.
    QString file(const QString &name) const {
        return h.platform().folders().persistentDataPath + QLatin1Char('/') + name;
    }

    void pick(const QString &picker, const QString &text) {
        const int index = int(options(picker).indexOf(text));
        ASSERT_GE(index, 0) << text.toStdString();
        h.find(picker)->setProperty("currentIndex", index);
    }
    // As a user: type the name, press a priority button, pick the work type and tag, tap Add.
    void add(const QString &name, const QString &priority = QStringLiteral("Low"), const QString &type = {},
             const QString &tag = {}) {
        ASSERT_TRUE(h.tap(priority + QStringLiteral("_Button")));
        pick(QStringLiteral("SM_Dropdown"), type);
        pick(QStringLiteral("Tag_Dropdown"), tag);
        ASSERT_TRUE(h.type(QStringLiteral("ItemName_Input"), name));
        ASSERT_TRUE(h.tap(QStringLiteral("Add_Button")));
    }

    QStringList names() const { return productNames(chunk()->itemsList); }
    QStringList secondNames() const { return productNames(chunk()->itemlistvestrol); }
    const workitems::ItemList *record(const QString &name) const {
        for (const auto &r : chunk()->itemsList)
            if (r.productName == name)
                return &r;
        return nullptr;
    }
    QQuickItem *row(const QString &name) const {
        const auto *r = record(name);
        return r ? qobject_cast<QQuickItem *>(r->itemGO.data()) : nullptr;
    }
    QQuickItem *inRow(const QString &name, const QString &child) const {
        return toolkit::Objects::findBelow(row(name), child);
    }

    mutable SceneHarness h;
};

} // namespace workitems_test
