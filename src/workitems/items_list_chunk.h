#pragma once

#include <optional>
#include <vector>

#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "toolkit/behaviour.h"
#include "workitems/data_manager.h"
#include "workitems/data_manager_behaviour.h"
#include "workitems/item_list.h"
#include "workitems/priority_buttons.h"

namespace workitems {

// The work item list screen: the main list (name, priority, work type, tag, done) and beside it the
// name-only second list, both saved after every change of the items to "Data.txt" and
// "Datavestrol.txt" in the persistent data folder. In its names, supermarket and SM mean work type,
// bought means done and product means the item's name.
//
// Rows are laid out by index every frame (LateUpdate); in this toolkit y grows downwards, so row i
// stands initialSeparationY + i x step below the content area's top.
class ItemsListChunk : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *listContent MEMBER listContent)
    Q_PROPERTY(QString itemPrefab MEMBER itemPrefab)
    Q_PROPERTY(workitems::PriorityButtons *priorityButtons MEMBER priorityButtons)
    Q_PROPERTY(workitems::DataManagerBehaviour *dataManager MEMBER dataManager)
    Q_PROPERTY(QQuickItem *smDropdown MEMBER SMDropdown)
    Q_PROPERTY(QQuickItem *tagDropdown MEMBER TagDropdown)
    Q_PROPERTY(double initialSeparationY MEMBER initialSeparationY)
    Q_PROPERTY(double initialSeparationvestrolY MEMBER initialSeparationvestrolY)
    Q_PROPERTY(double separation MEMBER separation)
    Q_PROPERTY(double separationvestrol MEMBER separationvestrol)
    Q_PROPERTY(QString itemPrefabvestrol MEMBER itemPrefabvestrol)
    Q_PROPERTY(QQuickItem *listcintentvestrol MEMBER listcintentvestrol)
    Q_PROPERTY(QQuickItem *debug MEMBER debug)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY listsChanged)
    Q_PROPERTY(int itemCountvestrol READ itemCountvestrol NOTIFY listsChanged)
    Q_PROPERTY(int order READ orderValue NOTIFY orderChanged)
    QML_ELEMENT

public:
    using ItemList = workitems::ItemList;
    using Priority = workitems::Priority;
    using OrderBy = workitems::OrderBy;

    explicit ItemsListChunk(QObject *parent = nullptr);
    ~ItemsListChunk() override;

    // The first active controller of the loaded scenes, as the rows look it up.
    static ItemsListChunk *firstActive();

    QQuickItem *listContent = nullptr;
    QString itemPrefab = QStringLiteral("WorkItemRow"); // the main row template
    PriorityButtons *priorityButtons = nullptr;
    DataManagerBehaviour *dataManager = nullptr;
    QQuickItem *SMDropdown = nullptr;
    QQuickItem *TagDropdown = nullptr;
    double initialSeparationY = 100; // pixels above the first main row
    double initialSeparationvestrolY = 100;
    double separation = 20;        // pixels added to each main row step (1.4 x row height)
    double separationvestrol = 20; // added to each second-list step (0.5 x row height)
    std::vector<ItemList> itemsList;
    std::vector<ItemList> itemlistvestrol;
    QString itemPrefabvestrol = QStringLiteral("WorkNameRow"); // the second list's row template
    QQuickItem *listcintentvestrol = nullptr;
    QStringList defSMList;
    QStringList defTagList;
    QStringList SMList;
    QStringList TagsList;
    OrderBy order = OrderBy::Default;
    QQuickItem *debug = nullptr;
    QString dataFilePath;
    QString dataFilePathevestrol;
    bool needToImport = true;

    // Actions of the screen's controls.
    Q_INVOKABLE void ButtonAddPressed();
    Q_INVOKABLE void ButtonAddSMPressed();
    Q_INVOKABLE void ButtonAddTagPressed();
    Q_INVOKABLE void ButtonClearPressed(bool clearAll);
    Q_INVOKABLE void ButtonClearPressedvestrol();
    Q_INVOKABLE void OrderByPriority();
    Q_INVOKABLE void OrderByTag();
    Q_INVOKABLE void OrderBySM();
    Q_INVOKABLE void OrderByBought();
    Q_INVOKABLE void backStart();

    // Called by the rows.
    Q_INVOKABLE void RemoveItem(QQuickItem *row);
    Q_INVOKABLE void RemoveItemvestrol(QQuickItem *row);
    Q_INVOKABLE void SetItemBought(QQuickItem *row, bool bought);

    void AddItem(Priority priority, const QString &product, const QString &SM, const QString &tag,
                 bool bought);
    void Additemvestrol(const QString &product);
    void AddSupermarket(const QString &name);
    void AddSupermarket(const QStringList &namesWOchecking);
    void AddTag(const QString &tag);
    void AddTag(const QStringList &tags);
    void ClearItemList();
    void ClearItemListvestrol();
    void ClearSMList();
    void ClearTagList();
    // Reads both files. False when one could not be read: what could be read is shown, the failure is
    // logged (once while it stays the same) and the next save moves that file aside first.
    bool ImportData(std::optional<QStringList> preservedTags = std::nullopt,
                    std::optional<QStringList> preservedSM = std::nullopt);
    void ExportData();
    void UpdateItemsPosition();
    void UpdateItemsVestrolPosition();

    QString statusText() const { return m_status; }
    int itemCount() const { return int(itemsList.size()); }
    int itemCountvestrol() const { return int(itemlistvestrol.size()); }
    int orderValue() const { return static_cast<int>(order); }

signals:
    void listsChanged();
    void orderChanged();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    const DataManager &files() const;
    void setStatus(const QString &text);
    QString withNotice(const QString &text) const;
    void setOrder(OrderBy value);
    ListFile m_mainFile;
    ListFile m_secondFile;
    QString m_lastImportFailure;
    QString m_status;
    QString m_notice;    // names a file the last save moved aside, "" when none
    bool m_bulk = false; // an import adds many items: order and lay out once at its end
    static inline std::vector<ItemsListChunk *> s_instances;
};

} // namespace workitems
