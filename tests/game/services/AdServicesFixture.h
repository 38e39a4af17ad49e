#pragma once
// The start scene's advertising and games-service objects in an empty world, with the stand-in
// providers' readiness set before the layer asks for its first advertisements.
#include "EngineFixture.h"
#include "content/AdServiceObjects.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Ads.h"
#include "engine/services/GamesService.h"
#include "game/services/AdLayer.h"
#include "game/services/AdProviders.h"
#include "game/services/PlayServicesController.h"

namespace testing_support {

struct AdServices : World {
    tl::AdsPlatform& ads = engine.system<tl::AdsPlatform>();
    tl::GamesService& games = engine.system<tl::GamesService>();
    game::admanager* layer = nullptr;

    explicit AdServices(tl::AdReadiness readiness = {}, tl::EngineConfig config = {})
        : World(std::move(config)) {
        ads.readiness() = readiness;
        ads.interstitialSeconds = 1.0;
        ads.videoSeconds = 1.0;
        content::buildAdServiceObjects(scene());
        layer = game::admanager::instance;
        frames(2); // starts, then the first loads complete
    }
    int coins() { return engine.prefs().getInt("TotalMoney"); }
    /// Runs the card up to its end and closes it; false when no card was up.
    bool watchCard() {
        if (!ads.cardShowing()) return false;
        run(ads.cardSecondsLeft() + 0.1);
        ads.closeCard();
        frames(2);
        return true;
    }
};

} // namespace testing_support
