#pragma once

#include <functional>

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include "todo/todo_notes.h"
#include "toolkit/behaviour.h"

namespace todo {

class TodoData;
class TodoField;

// The note editor, the board "BoardText": the open to-do's title in an editable title field and its
// note in a multi-line field, a mark while the note differs from the saved text, save on request or
// on leaving by the back key.
class TodoText : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *inputField MEMBER _inputField NOTIFY changed)    // the note text
    Q_PROPERTY(QQuickItem *inputTitle MEMBER _inputTitle NOTIFY changed)    // the title
    Q_PROPERTY(QQuickItem *changedSign MEMBER _changed_sign NOTIFY changed) // the unsaved mark
    // The question the back button asks about unsaved changes (an item carrying a shell::Dialog).
    Q_PROPERTY(QQuickItem *leaveDialog MEMBER m_leaveDialog NOTIFY changed)
    Q_PROPERTY(bool isChanged READ IsChanged NOTIFY stateChanged)
    Q_PROPERTY(bool hasNote READ hasNote NOTIFY stateChanged) // a to-do's note is open
    QML_ELEMENT

public:
    // The row whose note is open, as the editor needs it: its to-do record, asked again at every
    // use (null once the to-do is gone), and how the row shows a new title.
    struct Owner {
        std::function<TodoData *()> record;
        std::function<void(const QString &)> showTitle;
    };

    using Behaviour::Behaviour;
    ~TodoText() override;

    static inline QString _title;               // held, not used
    static inline QPointer<TodoText> _todoText; // the one editor
    QPointer<QQuickItem> _inputField;
    QPointer<QQuickItem> _inputTitle;
    QPointer<QQuickItem> _changed_sign;
    QPointer<QQuickItem> m_leaveDialog;
    QPointer<TodoField> _todoField; // the row whose note is open (none for a row-less owner)
    Owner m_owner;
    QString origi_text; // the note as last loaded or saved

    // Opens the note of a row (the row's edit action, which then slides to this board): the note
    // field takes the settings' font colour and size, the title field the to-do's title, the note
    // field the note file's text (no mark); the to-do's look-up time is stamped.
    static void SetUp(TodoField *Tf);
    static void SetUp(Owner row);
    // Puts txt in the title field.
    static void TitleSet(const QString &txt);
    // The note file operations of the to-do store.
    static QString _get_filename(int id) { return TodoNotes::_get_filename(id); }
    static QString GetTextFromId(int id) { return TodoNotes::GetTextFromId(id); }
    static bool DeleteFile(int id) { return TodoNotes::DeleteFile(id); }

    // The record of the open row (the write-only todoData).
    void setTodoData(TodoData *record);
    TodoData *openRecord() const;

    // Leaves the editor for the main board. With IsSave a changed note is saved first ("Saved");
    // without, a changed note is left unsaved ("Return without saving"). A save that fails keeps
    // the editor open with its text and mark.
    Q_INVOKABLE void GoBack(bool IsSave);
    // The editor's back button: leaves at once when nothing changed; otherwise asks first (Save,
    // Discard or Keep editing) so that one click never loses a note.
    Q_INVOKABLE void OnClickGoBack();
    // The question's answers: save and leave / leave without saving.
    Q_INVOKABLE void SaveAndLeave() { GoBack(true); }
    Q_INVOKABLE void Discard() { GoBack(false); }
    // A changed note of the open to-do is written now (the window closes, the app quits or the
    // scene changes); true when there was nothing to save or it was saved.
    bool SaveOpenNote();

    static inline const QString kLeaveQuestion = QStringLiteral("Save the changes to this note?");
    Q_INVOKABLE void OnClickSave();
    Q_INVOKABLE void TextEdited();
    Q_INVOKABLE void TitleModified();

    void SetText(const QString &text);
    bool IsChanged() const;
    // Writes the note field's text to the note file; false (the mark and origi_text kept) when it
    // could not be written.
    bool _save();
    QString _load() const;
    QString _get_text() const;
    QString _get_title_text() const;
    // The note's text colour: the palette's note role, which "TodoTextField" binds.
    void SetTextColor(const QColor &color);
    // A point size (the settings' font size).
    void SetTextFontSize(int size);

    bool hasNote() const { return openRecord() != nullptr; }

    static constexpr double kPopUpSeconds = 1.5;

signals:
    void changed();
    void stateChanged();

protected:
    void Awake() override;
    void Start() override { _todoText = this; }
    void OnDestroy() override;

private:
    QQuickItem *noteText() const;
    void showMark(bool shown);
};

} // namespace todo
