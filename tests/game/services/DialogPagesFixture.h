#pragma once
// A tiny world with a services hub (its menu opening switched off) and the rate, share,
// menu-ad and more-games pages built as the start scene builds them; links handed to the
// web view are recorded by it.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "content/ServicePages.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/WebView.h"
#include "engine/ui/Button.h"
#include "game/core/PrefKeys.h"
#include "game/services/AdManager.h"
#include "game/services/ServiceCalls.h"
#include "game/services/ServiceConfig.h"

namespace testing_support {

struct DialogPagesWorld : World {
    DialogPagesWorld() {
        engine.system<game::ServiceConfig>().settings.storeUrl = "https://store.example/tracklight";
        engine.prefs().setString(game::keys::IsGotWelcomeGift, "true");
        hub = object("AdManager")->addComponent<game::AdManager>([](game::AdManager& a) {
            a.IsMenuLoaded = true;
        });
        content::buildServicePages(scene());
        frames(1);
    }
    /// Clicks the named button of the pages, as a tap on it would.
    void click(const std::string& name) {
        tl::GameObject* o = game::findServiceObject(engine, name);
        ASSERT_TRUE(o) << name;
        o->getComponent<tl::Button>()->click();
    }
    bool shown(const std::string& name) {
        tl::GameObject* o = game::findServiceObject(engine, name);
        return o && o->activeInHierarchy();
    }
    const std::vector<std::string>& opened() { return engine.system<tl::WebView>().openedUrls(); }
    int coins() { return engine.prefs().getInt(game::keys::TotalMoney); }

    game::AdManager* hub = nullptr;
};

} // namespace testing_support
