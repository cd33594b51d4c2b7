// The advert object "ADS": interstitial requests and shows.
#include "shell/ads.h"

#include <QQuickItem>

#include "platform/adverts/advert_service.h"
#include "shell/scene_scripts.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"
#include "toolkit/templates.h"

using toolkit::Log;

namespace shell {

void Ads::Awake() {
    // The desktop's house card is drawn by the app; a phone SDK draws its own.
    platform::Adverts::service().setPresenter(&Ads::presentHouseInterstitial);
}

void Ads::RequestInterstitial() {
    platform::Adverts::service().requestInterstitial(platform::Adverts::interstitialUnitId());
}

void Ads::ShowInterstitial() {
    auto &service = platform::Adverts::service();
    if (!service.isInterstitialLoaded() || !service.showInterstitial())
        Log::info(QStringLiteral("Interstitial is not ready yet"));
}

Ads *Ads::find() {
    auto *ads = toolkit::findComponent<Ads>(QString::fromLatin1(kObjectName));
    if (!ads)
        Log::warning(QStringLiteral("Not found objname:") + QString::fromLatin1(kObjectName));
    return ads;
}

void Ads::Request() {
    if (Ads *ads = find())
        ads->RequestInterstitial();
}

void Ads::Show() {
    if (Ads *ads = find())
        ads->ShowInterstitial();
}

void Ads::presentHouseInterstitial() {
    QQuickItem *root = toolkit::SceneManager::activeSceneRoot();
    if (!root || toolkit::Objects::find(QString::fromLatin1(kHouseTemplate)))
        return;
    QQuickItem *card = toolkit::Templates::instantiate(QString::fromLatin1(kHouseTemplate), root);
    if (!card)
        return;
    card->setObjectName(QString::fromLatin1(kHouseTemplate));
    card->setSize(root->size());
    // Like a network interstitial it covers the app until closed, whatever scene loads beneath.
    toolkit::SceneManager::DontDestroyOnLoad(card);
    card->setZ(100);
}

void HouseInterstitialCard::Close() {
    DestroySoon(item());
}

} // namespace shell
