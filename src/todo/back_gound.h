#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantList>

#include "toolkit/behaviour.h"

namespace todo {

// The background picture of the to-do screen, on the image object "BackGround": shows one of the
// pictures BG, chosen by the stored "Todo_BGid", and the next one on request.
class BackGound : public toolkit::Behaviour {
    Q_OBJECT
    // The pictures (URLs); the shipped ones unless set in the scene.
    Q_PROPERTY(QVariantList BG READ bgList WRITE setBgList NOTIFY changed)
    Q_PROPERTY(int crt READ current NOTIFY changed)
    // The picture the renderer shows, whichever way it came (a stored index, the next one, a theme).
    Q_PROPERTY(QUrl shown READ ShownPicture NOTIFY shownChanged)
    QML_ELEMENT

public:
    explicit BackGound(QObject *parent = nullptr);

    // The pictures shipped with the app, in cycle order.
    static QList<QUrl> ShippedPictures();

    int size = 0; // number of pictures
    int crt = 0;  // index shown
    QList<QUrl> BG;
    QPointer<QQuickItem> SpR; // the picture renderer: the object itself

    // Shows picture next, or the one after the current when next is outside 0 … size - 1 (the first
    // after the last); the index shown.
    Q_INVOKABLE int BGChange(int next);
    // The renderer shows url (the theme pictures come this way).
    void ShowPicture(const QUrl &url);
    QUrl ShownPicture() const;
    // Shows BG[crt] again.
    void ShowCurrent();
    // crt := the stored "Todo_BGid" when there is one, 0 when outside the pictures. Whether one is
    // stored.
    bool LoadStored();

    QVariantList bgList() const;
    void setBgList(const QVariantList &list);
    int current() const { return crt; }

signals:
    void changed();
    void shownChanged();

protected:
    void Awake() override;
    void Start() override;

private:
    bool m_stored = false;
};

} // namespace todo
