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

// The second work list on its own, as the start scene's work list panel shows it: names only, kept
// in "Datavestrol.txt" (the same file in which the work item list screen keeps its second list).
// No priorities in use, no done marks, no orderings; single rows are removed only by the work item
// list screen's controller. On the phone, the back key returns to the start menu panel.
class ItemsListChunkvestrol : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *mainMenuChunk MEMBER mainMenuChunk)
    Q_PROPERTY(QQuickItem *panel MEMBER panel)
    Q_PROPERTY(workitems::PriorityButtons *priorityButtons MEMBER priorityButtons)
    Q_PROPERTY(workitems::DataManagerBehaviour *dataManager MEMBER dataManager)
    Q_PROPERTY(QQuickItem *smDropdown MEMBER SMDropdown)
    Q_PROPERTY(QQuickItem *tagDropdown MEMBER TagDropdown)
    Q_PROPERTY(double initialSeparationY MEMBER initialSeparationY)
    Q_PROPERTY(double separation MEMBER separation)
    Q_PROPERTY(QString itemPrefab MEMBER itemPrefab)
    Q_PROPERTY(QQuickItem *listcintentvestrol MEMBER listcintentvestrol)
    Q_PROPERTY(QQuickItem *debug MEMBER debug)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY listsChanged)
    QML_ELEMENT

public:
    using ItemList = workitems::ItemList;
    using Priority = workitems::Priority;
    using OrderBy = workitems::OrderBy;

    explicit ItemsListChunkvestrol(QObject *parent = nullptr);

    QQuickItem *mainMenuChunk = nullptr; // the start menu panel; found by name ("MainMenuPanel") if unset
    // What the back hides: the panel that holds this screen ("SecondWorkListPanel", or this screen's
    // own object when it stands alone).
    QQuickItem *panel = nullptr;
    PriorityButtons *priorityButtons = nullptr; // set up at start, not otherwise used
    DataManagerBehaviour *dataManager = nullptr;
    QQuickItem *SMDropdown = nullptr;
    QQuickItem *TagDropdown = nullptr;
    double initialSeparationY = 100; // pixels above the first row
    double separation = 20;          // added to each row step (0.5 x row height)
    std::vector<ItemList> itemlistvestrol;
    QString itemPrefab = QStringLiteral("WorkNameRow");
    QQuickItem *listcintentvestrol = nullptr;
    QStringList defSMList;
    QStringList defTagList;
    QStringList SMList;
    QStringList TagsList;
    QQuickItem *debug = nullptr;
    QString dataFilePathevestrol;
    bool needToImport = true;

    Q_INVOKABLE void ButtonAddPressed();
    Q_INVOKABLE void ButtonAddSMPressed();
    Q_INVOKABLE void ButtonAddTagPressed();
    Q_INVOKABLE void ButtonClearPressed(bool clearAll);
    Q_INVOKABLE void backStart();
    // Hides the work list panel and shows the start menu panel (the back button, and the phone's
    // back key).
    Q_INVOKABLE void BackToMainMenu();

    void Additemvestrol(const QString &product);
    bool ImportData(std::optional<QStringList> preservedTags = std::nullopt,
                    std::optional<QStringList> preservedSM = std::nullopt);
    void ExportData();
    void UpdateItemsVestrolPosition();
    void ClearSMList();
    void ClearTagList();
    void AddSupermarket(const QString &name);
    void AddSupermarket(const QStringList &namesWOchecking);
    void AddTag(const QString &tag);
    void AddTag(const QStringList &tags);

    QString statusText() const { return m_status; }
    int itemCount() const { return int(itemlistvestrol.size()); }

signals:
    void listsChanged();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    const DataManager &files() const;
    void setStatus(const QString &text);
    QString withNotice(const QString &text) const;
    void clearList();
    ListFile m_file;
    QString m_lastImportFailure;
    QString m_status;
    bool m_backHeld = false; // the back key went down while this screen was active
    QString m_notice;        // names a file the last save moved aside, "" when none
};

} // namespace workitems
