#pragma once

#include <functional>

#include <QString>

namespace platform {

// An interstitial advert network: ask it to load an advert for an ad unit, then show the advert
// once it has loaded. Each loaded advert is shown at most once.
class AdvertService {
public:
    // Draws an advert that the service has no window of its own for (the desktop's house card).
    using Presenter = std::function<void()>;

    virtual ~AdvertService() = default;

    // Asks for a new interstitial; it may load now, later or never (no fill).
    virtual void requestInterstitial(const QString &unitId) = 0;
    virtual bool isInterstitialLoaded() const = 0;
    // Shows the loaded interstitial and uses it up; false when none has loaded.
    virtual bool showInterstitial() = 0;

    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }

protected:
    void present() const {
        if (m_presenter)
            m_presenter();
    }

private:
    Presenter m_presenter;
};

// The desktop has no advert network: a request gets no fill, unless the preference
// "Ads_HouseInterstitial" is "True"; then the app's own house interstitial (a card about its
// features, drawn by the presenter) loads at once. Nothing goes over the network.
class DesktopAdverts : public AdvertService {
public:
    void requestInterstitial(const QString &unitId) override;
    bool isInterstitialLoaded() const override { return m_loaded; }
    bool showInterstitial() override;

private:
    bool m_loaded = false;
};

// The advert service the screens use and the settings it reads.
class Adverts {
public:
    static constexpr const char *kHouseInterstitialKey = "Ads_HouseInterstitial";
    static constexpr const char *kInterstitialUnitKey = "Ads_InterstitialUnitId";
    // The ad unit used until the preference says otherwise. Unit ids are never logged.
    static constexpr const char *kPlaceholderUnitId = "interstitial-unit-not-set";

    // The installed service, else the desktop one (made on first use).
    static AdvertService &service();
    // Installs a service (a phone SDK bridge, a test double); null goes back to the desktop one.
    // The caller keeps ownership.
    static void install(AdvertService *service);

    static QString interstitialUnitId();
    static bool houseInterstitialEnabled();
};

} // namespace platform
