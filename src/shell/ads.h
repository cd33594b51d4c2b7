#pragma once

#include "toolkit/behaviour.h"

namespace shell {

// The advert script, carried by the object "ADS" of every scene that shows adverts. "Request"
// asks the advert service for a new interstitial; "show" shows it if one has loaded.
class Ads : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr const char *kObjectName = "ADS";
    static constexpr const char *kHouseTemplate = "HouseInterstitial";

    using Behaviour::Behaviour;

    Q_INVOKABLE void RequestInterstitial();
    Q_INVOKABLE void ShowInterstitial();

    // Through the scene's "ADS" object; a scene without one logs the missing object.
    static void Request();
    static void Show();

protected:
    void Awake() override;

private:
    static Ads *find();
    static void presentHouseInterstitial();
};

// The close button of the desktop's house interstitial card.
class HouseInterstitialCard : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    Q_INVOKABLE void Close();
};

} // namespace shell
