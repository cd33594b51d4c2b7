#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include <QQuickItem>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "toolkit/behaviour.h"
#include "workitems/data_manager.h"
#include "workitems/data_manager_behaviour.h"
#include "workitems/item_list.h"
#include "workitems/list_file_report.h"
#include "workitems/priority_buttons.h"
#include "workitems/item_list_model.h"
#include "workitems/view_rows.h"

namespace workitems {

// What the two work list screens share: the name-only second list kept in "Datavestrol.txt", the
// work-type and tag lists with their pickers and add panels, the status text, the deferred import
// and the way back to the start scene. ItemsListChunk adds the main list with its file, priorities,
// done marks and orderings; ItemsListChunkvestrol shows the second list on its own.
class WorkListScreen : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(workitems::PriorityButtons *priorityButtons MEMBER priorityButtons)
    Q_PROPERTY(workitems::DataManagerBehaviour *dataManager MEMBER dataManager)
    Q_PROPERTY(QQuickItem *smDropdown MEMBER SMDropdown)
    Q_PROPERTY(QQuickItem *tagDropdown MEMBER TagDropdown)
    Q_PROPERTY(QQuickItem *namesView MEMBER namesView)
    Q_PROPERTY(QAbstractItemModel *secondModel READ secondModel CONSTANT)
    Q_PROPERTY(QQuickItem *debug MEMBER debug)
    Q_PROPERTY(bool importing READ importing NOTIFY importingChanged)
    QML_ELEMENT
    QML_UNCREATABLE("WorkListScreen is a base class")

protected:
    // The second list's records; before the fields below, which refer to it.
    ItemListModel m_secondModel;

public:
    using ItemList = workitems::ItemList;
    using Priority = workitems::Priority;
    using OrderBy = workitems::OrderBy;

    explicit WorkListScreen(QObject *parent = nullptr);
    ~WorkListScreen() override;

    PriorityButtons *priorityButtons = nullptr; // set up at start
    DataManagerBehaviour *dataManager = nullptr;
    QQuickItem *SMDropdown = nullptr;         // the work-type picker; its options are always SMList
    QQuickItem *TagDropdown = nullptr;        // the tag picker; its options are always TagsList
    std::vector<ItemList> &itemlistvestrol;   // the second list, in display order (the model's records)
    QQuickItem *namesView = nullptr;          // the list view of the second list
    QQuickItem *listcintentvestrol = nullptr; // its content: the area whose children are the rows
    QStringList defSMList;
    QStringList defTagList;
    QStringList SMList;
    QStringList TagsList;
    QQuickItem *debug = nullptr;
    QString dataFilePathevestrol;
    bool needToImport = true;

    // A second-list row made or reused by the view for the record at index, and a row put aside.
    Q_INVOKABLE void bindNameRow(int index, QQuickItem *row);
    Q_INVOKABLE void releaseNameRow(QQuickItem *row);
    QAbstractItemModel *secondModel() { return &m_secondModel; }

    Q_INVOKABLE void ButtonAddSMPressed();
    Q_INVOKABLE void ButtonAddTagPressed();
    Q_INVOKABLE void backStart();

    // The unique adds refuse a name the list holds with "Work already exists" / "tag already
    // exists"; the plain adds append every name. The picker follows in the same step.
    void AddSupermarket(const QString &name);
    void AddSupermarket(const QStringList &namesWOchecking);
    void AddTag(const QString &tag);
    void AddTag(const QStringList &tags);
    // Back to the blank entry and the defaults.
    void ClearSMList();
    void ClearTagList();

    // Reads the screen's list files at once and shows them. False when one could not be read: what
    // could be read is shown, the failure is logged (once while it stays the same) and the next
    // save moves that file aside.
    bool ImportData(std::optional<QStringList> preservedTags = std::nullopt,
                    std::optional<QStringList> preservedSM = std::nullopt);

    QString statusText() const { return m_status; }
    // Long files are read a share a frame by the deferred import; meanwhile the screen's controls
    // wait, as nothing may be saved over files not read yet.
    bool importing() const { return m_pending != nullptr; }

signals:
    void importingChanged();

protected:
    // Empties the second list and the names, sets up the priority buttons, chooses the path of
    // "Datavestrol.txt" and asks for the import.
    void Start() override;

    const DataManager &files() const;
    void setStatus(const QString &text);

    // The deferred import, called every frame: once the app has run 0.01 s the files are read, and
    // read again on every frame until a read succeeds (a read that would fail the same way is not
    // repeated). Files longer than a frame's share are read over several frames. True on the frames
    // it showed what it read.
    bool importWhenDue();

    // What one import reads before it shows anything: each file's items in a list of their own,
    // the names of all the files together.
    struct Reads {
        struct File {
            ListFile *file = nullptr;
            std::vector<ItemList> items;
            ReadResult result = ReadResult::Missing;
            bool started = false;
        };
        std::vector<File> files;
        QStringList workTypes;
        QStringList tags;
    };
    // The screen's list files in reading order, their paths set.
    virtual std::vector<ListFile *> importFiles() = 0;
    // Shows what an import read, as the import's steps after the reading; false when a file could
    // not be read (endImport).
    virtual bool showImport(Reads &reads, const std::optional<QStringList> &preservedTags,
                            const std::optional<QStringList> &preservedSM) = 0;

    // The import's first steps: the names not kept go back to the defaults, then "tryToImport".
    void beginImport(const std::optional<QStringList> &preservedTags,
                     const std::optional<QStringList> &preservedSM);
    // Unique-adds the work types, then the tags (taken by value: either may be SMList or TagsList).
    void addNames(QStringList workTypes, QStringList tags);
    // The import's last step: reports the reads and shows the number of items read, followed, when a
    // file could not be read, by which one and that it will be kept aside. False in that case.
    bool endImport(const Reads &reads, qsizetype itemsRead);
    // The clear's import: with clearAll the names are reset first and read afresh, otherwise the
    // current names are kept.
    void reimport(bool clearAll);
    // Writes the files with their items and the current names, and shows the outcome.
    void exportFiles(std::initializer_list<ListFileReport::Write> writes);

    // A record of the second list as Additemvestrol makes it: the name, the rest at its start values.
    static void keepNameOnly(ItemList &record);
    // Second-list rows step by their separation + 0.5 x row height.
    static constexpr double kNameRowStep = 0.5;
    // The second list's gaps, as the screen names them.
    virtual ViewRows::Layout secondListLayout() const = 0;
    // A second-list record; it gets a row from the view while it is in view.
    void appendSecondItem(const QString &product);
    // Removes the record the row shows; false when the row shows none.
    bool removeSecondItem(const QQuickItem *row);
    void clearSecondList();
    // A list view's content item: the area whose children are its rows.
    static QQuickItem *viewContent(QQuickItem *view);
    // The view places its rows for the list's changes at once, not at its next drawing.
    static void showNow(QQuickItem *view);

    // An import adds a whole file at once. While it runs, the status text, the pickers and the
    // counts are brought up to date once at its end, not for every item, and the unique adds look
    // names up in a hash.
    class Bulk {
    public:
        explicit Bulk(WorkListScreen &screen);
        ~Bulk();
        Bulk(const Bulk &) = delete;
        Bulk &operator=(const Bulk &) = delete;

    private:
        WorkListScreen &m_screen;
        bool m_outer;
    };
    bool inBulk() const { return m_bulk; }
    // Called when a bulk change ends, for the counts a subclass shows.
    virtual void bulkEnded() {}

    ListFile m_secondFile; // "Datavestrol.txt"
    ViewRows m_secondRows{m_secondModel};

private:
    Reads startReads();
    void cancelPendingImport();
    bool addName(QStringList &list, QSet<QString> &index, QQuickItem *picker, const QString &name);
    void namesChanged(QQuickItem *picker, const QStringList &list);

    ListFileReport m_report;
    bool m_bulk = false;
    bool m_smPickerStale = false;
    bool m_tagPickerStale = false;
    QSet<QString> m_smIndex;               // SMList's names, while in bulk
    QSet<QString> m_tagIndex;              // TagsList's names, while in bulk
    std::vector<ListFile *> m_failedFiles; // the files of the last import, while it failed
    std::unique_ptr<Reads> m_pending;      // a deferred import reading over several frames
    std::size_t m_pendingFile = 0;         // the file of m_pending being read
    QString m_status;
};

} // namespace workitems
