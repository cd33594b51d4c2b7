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

// The script on the root of each main-list row (QML type ItemListScript): shows the done state,
// offers the two done buttons and deletes the row when it is swiped to the right. The row's QML
// hands it the pointer's press, drag steps and release in window coordinates.
class itemListScript : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *boughtButtons MEMBER boughtButtons)
    Q_PROPERTY(QColor boughtColor MEMBER BoughtColor)
    Q_PROPERTY(QColor notBoughtColor MEMBER notBoughtColor)
    Q_PROPERTY(bool bought READ bought NOTIFY boughtChanged)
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
    using Behaviour::Behaviour;

    QPointer<ItemsListChunk> itemsListChunk;
    QQuickItem *boughtButtons = nullptr;
    QColor BoughtColor = QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.f);
    QColor notBoughtColor = QColor::fromRgbF(1.f, 1.f, 1.f, 1.f);
    QPointF currPressCoords; // world position of the pointer at the last accepted drag step
    QPointF initPressCoords; // where the press began
    QPointer<QQuickItem> contentRect;
    bool dragged = false;

    // Shows the state, then tells the list, which reorders and saves.
    Q_INVOKABLE void ButtonBoughtPressed(bool bought);
    // Shows the state only: background and name colours, and which done button is offered.
    Q_INVOKABLE void setItemBought(bool bought);
    Q_INVOKABLE void DeleteItem();
    // The row was handed to another record (rows are recycled as the list scrolls): a press or a
    // delete of the record before is forgotten.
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
    // The row being swiped now, if any (one pointer at a time): the list's layout leaves its x alone.
    static const QQuickItem *swipingRow() { return s_swiping.data(); }

signals:
    void boughtChanged();
    void editingChanged();

protected:
    void Start() override;

private:
    ItemsListChunk *chunk();
    QQuickItem *content();
    bool m_bought = false;
    bool m_deleted = false;
    bool m_editing = false;
    bool m_moved = false;                 // the press has moved past kTapSlop
    static constexpr double kTapSlop = 8; // pixels a tap may move
    static inline QPointer<QQuickItem> s_swiping;
};

} // namespace workitems
