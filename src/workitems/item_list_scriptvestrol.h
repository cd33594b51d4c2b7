#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "toolkit/behaviour.h"

namespace workitems {

class ItemsListChunk;

// The script on each row of the second work list (QML type ItemListScriptvestrol). Its delete
// asks the work item list screen's controller to remove the row; the calendar and notification
// objects it looks up at start are absent from most scenes, which is harmless: they are held and
// shown only when found.
class itemListScriptvestrol : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *galenderPanel MEMBER galenderPanel NOTIFY lookedUp)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY lookedUp)
    Q_PROPERTY(bool canOpenGalender READ canOpenGalender NOTIFY lookedUp)
    Q_PROPERTY(bool canOpenNotification READ canOpenNotification NOTIFY lookedUp)
    QML_NAMED_ELEMENT(ItemListScriptvestrol)

public:
    using Behaviour::Behaviour;

    QPointer<ItemsListChunk> itemsListChunk;
    QList<QQuickItem *> items; // kept for the scene; nothing reads it
    QQuickItem *galenderPanel = nullptr;
    QPointer<QQuickItem> CANVAS1;
    QPointer<QQuickItem> CANVAS2;
    QPointer<QQuickItem> CANVAS3;
    QPointer<QQuickItem> notificationCanvase;
    QPointer<QQuickItem> objByName;

    Q_INVOKABLE void RemoveItempelu();
    Q_INVOKABLE void openGalender();
    Q_INVOKABLE void OnclickGoNotification();

    // The first object of the loaded scenes with that name, inactive ones included, or null.
    static QQuickItem *FindInActiveObjectByName(const QString &name);

    bool canRemove() const { return !itemsListChunk.isNull(); }
    bool canOpenGalender() const { return galenderPanel != nullptr; }
    bool canOpenNotification() const { return !objByName.isNull(); }

signals:
    void lookedUp();

protected:
    void Start() override;
};

} // namespace workitems
