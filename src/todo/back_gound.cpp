// The to-do screen's background picture picker ("Todo_BGid").
#include "todo/back_gound.h"

#include "shell/util.h"
#include "todo/setting.h"
#include "toolkit/log.h"

using toolkit::Log;

namespace todo {

// Starts with the shipped pictures; a scene that sets BG replaces them through setBgList.
BackGound::BackGound(QObject *parent) : toolkit::Behaviour(parent), BG(ShippedPictures()) {
    size = int(BG.size());
}

QList<QUrl> BackGound::ShippedPictures() {
    return {QUrl(QStringLiteral("qrc:/Vextorn/Todo/pictures/bg_dawn.png")),
            QUrl(QStringLiteral("qrc:/Vextorn/Todo/pictures/bg_lagoon.png")),
            QUrl(QStringLiteral("qrc:/Vextorn/Todo/pictures/bg_meadow.png"))};
}

void BackGound::Awake() {
    SpR = item();
}

// With three pictures a stored "2" gives picture 2, while a stored "7" or "-1" falls back to 0.
// The size is taken again first because BG may have been changed directly.
bool BackGound::LoadStored() {
    const QString stored = shell::Util::LoadData(Setting::GetDataKey(Setting::DataKeys::BGid));
    m_stored = !stored.isEmpty();
    if (m_stored) {
        bool ok = false;
        const int n = stored.toInt(&ok);
        if (ok)
            crt = n;
        else
            Log::warning(
                QStringLiteral("Todo_BGid holds \"%1\", which is not a picture number; picture 0 is shown")
                    .arg(stored));
    }
    size = int(BG.size());
    if (crt < 0 || crt >= size)
        crt = 0;
    return m_stored;
}

// Brings crt into range even when the renderer already has a picture, so that a later BGChange
// steps on from a valid index.
void BackGound::Start() {
    LoadStored();
    if (BG.isEmpty())
        return;
    // Without a stored choice the theme's picture, when the settings board showed it first, stays.
    if (m_stored || ShownPicture().isEmpty())
        ShowCurrent();
    emit changed();
}

int BackGound::BGChange(int next) {
    size = int(BG.size());
    if (size == 0) {
        Log::warning(QStringLiteral("BackGround has no pictures to change to"));
        return crt;
    }
    // With three pictures and crt 2, BGChange(-1) wraps to 0, while BGChange(1) goes straight to
    // 1. The new index is not stored here.
    if (next < 0 || next >= size)
        next = (crt + 1 >= size) ? 0 : crt + 1;
    crt = next;
    ShowCurrent();
    emit changed();
    return crt;
}

void BackGound::ShowCurrent() {
    // A shorter list set through setBgList can leave crt past its end; the renderer then keeps the
    // picture it has.
    if (crt >= 0 && crt < BG.size())
        ShowPicture(BG[crt]);
}

void BackGound::ShowPicture(const QUrl &url) {
    if (!SpR) {
        Log::warning(QStringLiteral("BackGround has no picture renderer"));
        return;
    }
    // The renderer's own value is compared before and after, so the signal tells of a real change
    // and setting the same picture again stays silent.
    const QUrl before = ShownPicture();
    SpR->setProperty("source", url);
    if (ShownPicture() != before)
        emit shownChanged();
}

QUrl BackGound::ShownPicture() const {
    return SpR ? SpR->property("source").toUrl() : QUrl();
}

QVariantList BackGound::bgList() const {
    QVariantList list;
    for (const QUrl &u : BG)
        list.push_back(u);
    return list;
}

// Replaces the list without touching crt or the renderer; the new pictures show at the next
// ShowCurrent.
void BackGound::setBgList(const QVariantList &list) {
    BG.clear();
    for (const QVariant &v : list)
        BG.push_back(v.toUrl());
    size = int(BG.size());
    emit changed();
}

} // namespace todo
