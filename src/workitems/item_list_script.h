#pragma once

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "toolkit/behaviour.h"

namespace workitems {

class ItemsListChunk;

// The script on the root of each main-list row (QML type ItemListScript): holds the done state that
// the row's colours and done buttons bind, offers the two done buttons and deletes the row when it is
// swiped to the right. The row's QML hands it the pointer's press, drag steps and release in window
// coordinates. Rows are made by the list view and handed from record to record as the list scrolls;
// the record a row shows is the one whose itemGO it is (ItemsListChunk::recordOf).
class itemListScript : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *boughtButtons MEMBER boughtButtons)
    Q_PROPERTY(QColor boughtColor MEMBER BoughtColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor notBoughtColor MEMBER notBoughtColor NOTIFY colorsChanged)
    // The row's record's done mark, bound by the row; the row's fill, name colour and done buttons
    // follow it.
    Q_PROPERTY(bool bought READ bought WRITE setItemBought NOTIFY boughtChanged)
    // Editing in place (a tap on the row): the item's fields as the editor starts from, and the
    // work types and tags to pick from.
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    Q_PROPERTY(QString editName READ editName NOTIFY editingChanged)
    Q_PROPERTY(QString editType READ editType NOTIFY editingChanged)
    Q_PROPERTY(QString editTag READ editTag NOTIFY editingChanged)
    Q_PROPERTY(int editPriority READ editPriority NOTIFY editingChanged)
    Q_PROPERTY(QStringList types READ types NOTIFY editingChanged)
    Q_PROPERTY(QStringList tags READ tags NOTIFY editingChanged)
    QML_NAMED_ELEMENT(ItemListScript)

public:
    explicit itemListScript(QObject *parent = nullptr);

    QPointer<ItemsListChunk> itemsListChunk;
    QQuickItem *boughtButtons = nullptr; // the done buttons' parent; they show by binding to bought
    QColor BoughtColor;                  // row fill while done; starts as WorkTheme's boughtDefault
    QColor notBoughtColor;               // row fill while open; starts as WorkTheme's notBoughtDefault
    QPointF currPressCoords;             // world position of the pointer at the last accepted drag step
    QPointF initPressCoords;             // where the press began
    QPointer<QQuickItem> contentRect;
    bool dragged = false;

    // Shows the state, then tells the list, which reorders and saves.
    Q_INVOKABLE void ButtonBoughtPressed(bool bought);
    // Shows the state only: the row's fill and name colours and which done button is offered follow
    // it by binding.
    Q_INVOKABLE void setItemBought(bool bought);
    Q_INVOKABLE void DeleteItem();
    // The row was handed to another record (rows are recycled as the list scrolls): a press, an
    // edit or a delete of the record before is forgotten, and the row stands at the list's left
    // inset again.
    void Rebind();

    Q_INVOKABLE void OnPointerDown(QPointF windowPos);
    Q_INVOKABLE void OnDrag(QPointF windowPos);
    Q_INVOKABLE void OnPointerUp(QPointF windowPos);

    bool bought() const { return m_bought; }
    bool editing() const { return m_editing; }
    QString editName() const;
    QString editType() const;
    QString editTag() const;
    int editPriority() const;
    QStringList types() const;
    QStringList tags() const;
    // Opens the editor on the row's item; a press that did not move (a tap) opens it too.
    Q_INVOKABLE void BeginEdit();
    // Stores what the editor holds (Enter, or the editor losing the focus) and closes it.
    Q_INVOKABLE void FinishEdit(const QString &name, const QString &type, const QString &tag, int priority);

signals:
    void boughtChanged();
    void colorsChanged();
    void editingChanged();

protected:
    void Start() override;

private:
    ItemsListChunk *chunk();
    QQuickItem *content();
    // Back to the list's left inset: the content area's x plus 0.05 x its width.
    void snapBack();
    bool m_bought = false;
    bool m_deleted = false;
    bool m_editing = false;
    bool m_moved = false;                 // the press has moved past kTapSlop
    static constexpr double kTapSlop = 8; // pixels a tap may move
};

} // namespace workitems
