/*
 * Picks the advert service in use, the installed one or else the desktop one made on first use,
 * and answers the advert settings from the app's preferences.
 */
#include "platform/adverts/advert_service.h"

#include "platform/platform.h"

namespace platform {

namespace {
AdvertService *s_installed = nullptr;

DesktopAdverts &desktop() {
    static DesktopAdverts service;
    return service;
}

QString pref(const char *key, const QString &fallback) {
    auto *p = Platform::instance();
    return p ? p->prefs().getString(QString::fromLatin1(key), fallback) : fallback;
}
} // namespace

void DesktopAdverts::requestInterstitial(const QString &) {
    m_loaded = Adverts::houseInterstitialEnabled();
}

bool DesktopAdverts::showInterstitial() {
    if (!m_loaded)
        return false;
    // Cleared before presenting, so an advert requested from within the presenter stays loaded.
    m_loaded = false;
    present();
    return true;
}

AdvertService &Adverts::service() {
    return s_installed ? *s_installed : desktop();
}

void Adverts::install(AdvertService *service) {
    s_installed = service;
}

QString Adverts::interstitialUnitId() {
    const QString id = pref(kInterstitialUnitKey, {});
    return id.isEmpty() ? QString::fromLatin1(kPlaceholderUnitId) : id;
}

bool Adverts::houseInterstitialEnabled() {
    // Exact match: "true" or "1" leaves the house advert off.
    return pref(kHouseInterstitialKey, {}) == QLatin1String("True");
}

} // namespace platform
