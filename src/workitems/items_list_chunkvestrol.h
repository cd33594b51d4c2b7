#pragma once

#include <optional>
#include <vector>

#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "workitems/work_list_screen.h"

namespace workitems {

// The second work list on its own, as the start scene's work list panel shows it: names only, kept
// in "Datavestrol.txt" (the same file in which the work item list screen keeps its second list).
// No priorities in use, no done marks, no orderings; single rows are removed only by the work item
// list screen's controller. On the phone, the back key returns to the start menu panel. The second
// list, the name pickers, the status and the import steps it shares with that screen live in
// WorkListScreen.
class ItemsListChunkvestrol : public WorkListScreen {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *mainMenuChunk MEMBER mainMenuChunk)
    Q_PROPERTY(QQuickItem *panel MEMBER panel)
    Q_PROPERTY(double initialSeparationY MEMBER initialSeparationY NOTIFY layoutChanged)
    Q_PROPERTY(double separation MEMBER separation NOTIFY layoutChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY listsChanged)
    QML_ELEMENT

public:
    explicit ItemsListChunkvestrol(QObject *parent = nullptr);

    QQuickItem *mainMenuChunk = nullptr; // the start menu panel; found by name ("MainMenuPanel") if unset
    // What the back hides: the panel that holds this screen ("SecondWorkListPanel", or this screen's
    // own object when it stands alone).
    QQuickItem *panel = nullptr;
    // This screen's only list is the second list: its gaps and template carry the plain names.
    double initialSeparationY = 100; // pixels above the first row
    double separation = 20;          // added to each row step (0.5 x row height)

    // Actions (with ButtonAddSMPressed, ButtonAddTagPressed and backStart).
    Q_INVOKABLE void ButtonAddPressed();
    Q_INVOKABLE void ButtonClearPressed(bool clearAll);
    // Hides the work list panel and shows the start menu panel (the back button, and the phone's
    // back key).
    Q_INVOKABLE void BackToMainMenu();

    void Additemvestrol(const QString &product);
    void ExportData();
    void UpdateItemsVestrolPosition();

    int itemCount() const { return int(itemlistvestrol.size()); }

signals:
    void listsChanged();
    void layoutChanged();

protected:
    void Start() override;
    void Update() override;
    void bulkEnded() override;
    // "Datavestrol.txt" only.
    std::vector<ListFile *> importFiles() override;
    bool showImport(Reads &reads, const std::optional<QStringList> &preservedTags,
                    const std::optional<QStringList> &preservedSM) override;

private:
    ViewRows::Layout secondListLayout() const override {
        return {initialSeparationY, separation, kNameRowStep};
    }
    void clearList();
    bool m_backHeld = false; // the back key went down while this screen was active
};

} // namespace workitems
