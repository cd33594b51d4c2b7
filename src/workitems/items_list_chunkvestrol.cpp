// The second work list on the start scene's crew-list panel ("Datavestrol.txt").
#include "workitems/items_list_chunkvestrol.h"

#include "shell/item_text.h"
#include "shell/util.h"
#include "toolkit/input.h"
#include "toolkit/objects.h"
#include "workitems/name_lists.h"
#include "workitems/screen_helpers.h"

namespace workitems {

ItemsListChunkvestrol::ItemsListChunkvestrol(QObject *parent) : WorkListScreen(parent) {}

void ItemsListChunkvestrol::Start() {
    WorkListScreen::Start();
    if (!mainMenuChunk)
        mainMenuChunk = toolkit::Objects::findIncludingInactive(QStringLiteral("MainMenuPanel"));
    if (!panel) {
        for (QQuickItem *at = item(); at; at = at->parentItem())
            if (at->objectName() == QLatin1String("SecondWorkListPanel")) {
                panel = at;
                break;
            }
        if (!panel)
            panel = item();
    }
}

void ItemsListChunkvestrol::Update() {
    if (importWhenDue())
        UpdateItemsVestrolPosition();
    // The phone's back key acts when it is let go, not while it is held: the start menu panel that
    // this shows quits the app while the key is held, so acting on the hold would close the app.
    if (!shell::Util::isRunningOnAndroid())
        return;
    using toolkit::Input;
    if (Input::GetKey(Qt::Key_Escape))
        m_backHeld = true;
    // A tap shorter than a frame is held and let go in the same frame.
    if (m_backHeld && Input::GetKeyUp(Qt::Key_Escape)) {
        m_backHeld = false;
        Input::UseKey(Qt::Key_Escape); // the start menu shown now must not take this press as well
        BackToMainMenu();
    }
}

void ItemsListChunkvestrol::bulkEnded() {
    emit listsChanged();
}

void ItemsListChunkvestrol::BackToMainMenu() {
    toolkit::Objects::setActive(panel ? panel : item(), false);
    toolkit::Objects::setActive(mainMenuChunk, true);
}

void ItemsListChunkvestrol::UpdateItemsVestrolPosition() {
    showNow(namesView);
}

void ItemsListChunkvestrol::Additemvestrol(const QString &product) {
    appendSecondItem(product);
    if (!inBulk())
        emit listsChanged();
}

void ItemsListChunkvestrol::clearList() {
    clearSecondList();
    if (!inBulk())
        emit listsChanged();
}

void ItemsListChunkvestrol::ButtonAddPressed() {
    QQuickItem *input = findOnScreen(item(), QStringLiteral("ItemName_Input"));
    Additemvestrol(singleLine(shell::ItemText::get(input)));
    shell::ItemText::set(input, QString());
    // Shown at once, not at the view's next drawing.
    UpdateItemsVestrolPosition();
    ExportData();
}

void ItemsListChunkvestrol::ButtonClearPressed(bool clearAll) {
    files().ResetDataFile(dataFilePathevestrol);
    reimport(clearAll);
    ExportData();
    UpdateItemsVestrolPosition();
}

std::vector<ListFile *> ItemsListChunkvestrol::importFiles() {
    m_secondFile.path = dataFilePathevestrol;
    return {&m_secondFile};
}

bool ItemsListChunkvestrol::showImport(Reads &reads, const std::optional<QStringList> &preservedTags,
                                       const std::optional<QStringList> &preservedSM) {
    const Bulk bulk(*this);
    clearList();
    beginImport(preservedTags, preservedSM);
    setStatus(QStringLiteral("deserialized"));
    addNames(reads.workTypes, reads.tags);
    std::vector<ItemList> &names = reads.files[0].items;
    // As Additemvestrol for each, in file order: the records keep their names only.
    for (ItemList &record : names)
        keepNameOnly(record);
    m_secondModel.setRecords(std::move(names)); // emptied above
    addNames(preservedSM.value_or(QStringList()), preservedTags.value_or(QStringList()));
    return endImport(reads, qsizetype(itemlistvestrol.size()));
}

void ItemsListChunkvestrol::ExportData() {
    m_secondFile.path = dataFilePathevestrol;
    exportFiles({{&m_secondFile, &itemlistvestrol}});
}

} // namespace workitems
