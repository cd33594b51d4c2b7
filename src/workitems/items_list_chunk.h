#pragma once

#include <optional>
#include <vector>

#include <QAbstractItemModel>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "workitems/data_manager.h"
#include "workitems/item_list.h"
#include "workitems/item_list_model.h"
#include "workitems/view_rows.h"
#include "workitems/work_list_screen.h"

namespace workitems {

// The work item list screen: the main list (name, priority, work type, tag, done) and beside it the
// name-only second list, both saved after every change of the items to "Data.txt" and
// "Datavestrol.txt" in the persistent data folder. In its names, supermarket and SM mean work type,
// bought means done and product means the item's name. The second list, the name pickers, the status
// and the import steps both list screens share live in WorkListScreen.
//
// The main list is a list model (`model`) shown by a list view (`itemsView`) that makes rows only for
// the records in view; each row binds its record's roles, reports itself through bindRow and
// releaseRow, and a record's itemGO is its row while it has one (ViewRows). The view lays the rows
// out by index: in this toolkit y grows downwards, so row i stands initialSeparationY + i x
// (separation + 1.4 x row height) below the top of the list's content (listContent).
class ItemsListChunk : public WorkListScreen {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *itemsView MEMBER itemsView)
    Q_PROPERTY(QAbstractItemModel *model READ model CONSTANT)
    Q_PROPERTY(double initialSeparationY MEMBER initialSeparationY NOTIFY layoutChanged)
    Q_PROPERTY(double initialSeparationvestrolY MEMBER initialSeparationvestrolY NOTIFY layoutChanged)
    Q_PROPERTY(double separation MEMBER separation NOTIFY layoutChanged)
    Q_PROPERTY(double separationvestrol MEMBER separationvestrol NOTIFY layoutChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY listsChanged)
    Q_PROPERTY(int itemCountvestrol READ itemCountvestrol NOTIFY listsChanged)
    Q_PROPERTY(int order READ orderValue NOTIFY orderChanged)
    QML_ELEMENT

private:
    // Before the fields below, which refer to it.
    ItemListModel m_model;

public:
    explicit ItemsListChunk(QObject *parent = nullptr);
    ~ItemsListChunk() override;

    // The first active controller of the loaded scenes, as the rows look it up.
    static ItemsListChunk *firstActive();

    QQuickItem *itemsView = nullptr;   // the list view of the main list
    QQuickItem *listContent = nullptr; // its content: the area whose children are the rows
    double initialSeparationY = 100;   // pixels above the first main row
    double initialSeparationvestrolY = 100;
    double separation = 20;           // pixels added to each main row step (1.4 x row height)
    double separationvestrol = 20;    // added to each second-list step (0.5 x row height)
    std::vector<ItemList> &itemsList; // the main list, in display order (the model's records)
    OrderBy order = OrderBy::Default;
    QString dataFilePath;

    // Actions of the screen's controls (with ButtonAddSMPressed, ButtonAddTagPressed and backStart).
    Q_INVOKABLE void ButtonAddPressed();
    Q_INVOKABLE void ButtonClearPressed(bool clearAll);
    Q_INVOKABLE void ButtonClearPressedvestrol();
    Q_INVOKABLE void OrderByPriority();
    Q_INVOKABLE void OrderByTag();
    Q_INVOKABLE void OrderBySM();
    Q_INVOKABLE void OrderByBought();

    // Called by the rows.
    Q_INVOKABLE void RemoveItem(QQuickItem *row);
    Q_INVOKABLE void RemoveItemvestrol(QQuickItem *row);
    Q_INVOKABLE void SetItemBought(QQuickItem *row, bool bought);
    // A row's item edited in place: its name (an empty one keeps the old), work type, tag and
    // priority (Low 0, Med 1, High 2), saved to the file at once. A new work type or tag joins the
    // pickers. False when the row shows no item.
    Q_INVOKABLE bool EditItem(QQuickItem *row, const QString &name, const QString &type, const QString &tag,
                              int priority);
    // A main-list row made or reused by the view for the record at index, and a row put aside.
    Q_INVOKABLE void bindRow(int index, QQuickItem *row);
    Q_INVOKABLE void releaseRow(QQuickItem *row);
    // The item a row shows, or null.
    const ItemList *recordOf(const QQuickItem *row) const;

    void AddItem(Priority priority, const QString &product, const QString &SM, const QString &tag,
                 bool bought);
    void Additemvestrol(const QString &product);
    void ClearItemList();
    void ClearItemListvestrol();
    void ExportData();
    void UpdateItemsPosition();
    void UpdateItemsVestrolPosition();

    QAbstractItemModel *model() { return &m_model; }
    int itemCount() const { return int(itemsList.size()); }
    int itemCountvestrol() const { return int(itemlistvestrol.size()); }
    int orderValue() const { return static_cast<int>(order); }
    // Rows the two views hold, in view or put aside.
    int rowsMade() const { return m_rows.rowsMade() + m_secondRows.rowsMade(); }

signals:
    void listsChanged();
    void orderChanged();
    void layoutChanged();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void bulkEnded() override;
    // "Data.txt", then "Datavestrol.txt".
    std::vector<ListFile *> importFiles() override;
    bool showImport(Reads &reads, const std::optional<QStringList> &preservedTags,
                    const std::optional<QStringList> &preservedSM) override;

private:
    ViewRows::Layout secondListLayout() const override;
    void setOrder(OrderBy value);
    void takePriorityColors();
    // The record's position in itemsList, or -1.
    int indexOf(const QQuickItem *row) const;
    ListFile m_mainFile;
    ViewRows m_rows{m_model};
    QMetaObject::Connection m_priorityColors;
    static inline std::vector<ItemsListChunk *> s_instances;
};

} // namespace workitems
