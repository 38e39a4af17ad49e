/*
 * Runs the garage, where `index` is the train on show. Next, Prev and BuyTrain change the index or
 * the preference store and then call CheckLocks, which rebuilds the display from those two.
 * Ownership, the chosen train and the money live in the store, so they outlast the scene. Continue
 * is the way on to level selection and lets only an owned train through; a tap on the stage ends
 * in the same method. The remaining buttons load the menu or hand over to the advertising, ranking
 * and link services.
 */
#include "game/frontend/TrainSelection.h"

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"
#include "engine/services/WebView.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "game/core/CoinBalance.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/core/UiRefs.h"
#include "game/frontend/BGSoundManager.h"
#include "game/frontend/OrbitCamera.h"
#include "game/frontend/SceneFader.h"
#include "game/services/AdLayer.h"
#include "game/services/AdManager.h"
#include "game/services/LCMoreGames.h"
#include "game/services/ServiceConfig.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptTrainSelectionInstance(TrainSelection::instance);
} // namespace

namespace {

constexpr int kFirstTrain = 1;
constexpr int kLastTrain = 9;
constexpr int kGarageMusic = 1;
constexpr int kVideoRewardKind = 1; // 500 coins
constexpr float kStageRayMetres = 1000.0f;

/// The element of a per-train array for train n, or null when the array has none.
template <class T> const T* forTrain(const std::vector<T>& values, int n) {
    // Trains count from 1 and the vector from 0, so train 3 reads element 2. An array may hold
    // fewer entries than there are trains, which is why callers must test for null.
    if (n < 1 || n > static_cast<int>(values.size())) return nullptr;
    return &values[static_cast<std::size_t>(n - 1)];
}

} // namespace

void TrainSelection::describe(tl::Methods<TrainSelection>& m) {
    m.add("Next", &TrainSelection::Next);
    m.add("Prev", &TrainSelection::Prev);
    m.add("BuyTrain", &TrainSelection::BuyTrain);
    m.add("Continue", &TrainSelection::Continue);
    m.add("WatchVideo", &TrainSelection::WatchVideo);
    m.add("BackBtn", &TrainSelection::BackBtn);
    m.add("Achievment", &TrainSelection::Achievment);
    m.add("LeaderBoard", &TrainSelection::LeaderBoard);
    m.add("RateUs", &TrainSelection::RateUs);
    m.add("MoreGamesLink", &TrainSelection::MoreGamesLink);
    m.add("Prviacy", &TrainSelection::Prviacy);
    m.add("CheckLocks", &TrainSelection::CheckLocks);
}

void TrainSelection::start() {
    instance = this;
    if (auto* hub = AdManager::instance) hub->RunActions(PageType::Upgrade, 1, 0);
    if (auto* sound = BGSoundManager::instance) sound->ChangeBGMusic(kGarageMusic, true);
    for (const auto& button : AllButtons) {
        tl::GameObject* b = button.get();
        if (!b) continue;
        const glm::vec3 scale = b->transform().localScale();
        // Only the x scale starts small; y and z keep their own values, so the buttons widen
        // sideways.
        tl::tweenScaleFrom(*b, {0.4f, scale.y, scale.z}, 1.0f).setEase(tl::Ease::OutSine);
    }

    tl::Prefs& prefs = engine().prefs();
    // Written at each start, so train 1 is owned whatever the store held, and the fallback below
    // lands on a train that Continue accepts.
    prefs.setInt(keys::trainStatus(kFirstTrain), 1);
    if (!prefs.hasKey(keys::SelTrain)) prefs.setInt(keys::SelTrain, kFirstTrain);
    index = SelTrain = prefs.getInt(keys::SelTrain);
    // A stored number such as 12 would find no entry in nine-train arrays and leave the stage
    // empty. Only the values in memory are reset; the stored one stays until Continue overwrites
    // it.
    if (SelTrain < kFirstTrain || SelTrain > kLastTrain) {
        engine().log().info("SelTrain " + std::to_string(SelTrain) + " is not a train (1 to " +
                            std::to_string(kLastTrain) + "): showing train 1");
        index = SelTrain = kFirstTrain;
    }
    // Must follow the range check, since it picks the train, panel and title by index.
    CheckLocks();
    if (auto* fader = SceneFader::instance) fader->FadeIn(true);
    if (tl::Text* money = MoneyAvailText.get())
        money->setText(std::to_string(prefs.getInt(keys::TotalMoney)));
}

void TrainSelection::onDestroy() {
    // Clears the pointer only if it still names this object, so a garage that has since taken over
    // keeps its claim.
    if (instance == this) instance = nullptr;
}

bool TrainSelection::pointerOverInterface() const {
    const auto* ui = engine().findSystem<tl::UiEvents>();
    // Without an interface event system no press can be over the interface, so the tap goes on to
    // the stage.
    return ui && ui->isPointerOverUi();
}

void TrainSelection::update() {
    const tl::Input& input = engine().system<tl::Input>();
    if (!input.getMouseButtonDown()) return;
    // A press on a button or on a board laid over the garage is not a tap on the stage.
    if (pointerOverInterface()) return;
    tl::GameObject* holder = Camera.get();
    // The camera component may sit on the holder or on a child of it.
    const tl::Camera* camera = holder ? holder->getComponentInChildren<tl::Camera>() : nullptr;
    if (!camera) return;
    const tl::Ray ray = tl::cameraRay(*camera, input.mousePosition(), input.screenSize());
    tl::RaycastHit hit;
    // What was hit is not examined: anything the ray meets within its range counts as a tap on the
    // train.
    if (!engine().system<tl::PhysicsWorld>().raycast(ray, kStageRayMetres, ~0u, hit)) return;
    engine().log().info("hitting");
    // Ownership is checked there, so tapping a locked train leads nowhere.
    Continue();
}

void TrainSelection::nudgeCamera() {
    // Adds a push of at most 0.001 viewport units either way to the camera's drag velocity, so the
    // stage stirs when the train changes. It is added rather than assigned, so motion already
    // under way is kept.
    if (OrbitCamera* cam = Cam.get()) cam->DiffValue.x += engine().random().range(-0.001f, 0.001f);
}

void TrainSelection::Next() {
    // From 8 the index may still step to 9; at 9 the press does nothing, not even a nudge.
    if (index > kLastTrain - 1) return;
    ++index;
    nudgeCamera();
    CheckLocks();
}

void TrainSelection::Prev() {
    // The nudge comes before the range check, so the camera stirs even at train 1, where nothing
    // else changes.
    nudgeCamera();
    if (index <= kFirstTrain) return;
    --index;
    CheckLocks();
}

void TrainSelection::BuyTrain() {
    tl::Log& log = engine().log();
    log.info("Buy");
    tl::Prefs& prefs = engine().prefs();
    const int* price = forTrain(TrainPrices, index);
    // A train without a price entry cannot be bought. Holding exactly the price is enough: 500
    // coins buy a 500-coin train and leave 0.
    if (!price || prefs.getInt(keys::TotalMoney) < *price) {
        log.info("BuyinElse");
    } else {
        addCoins(engine(), -*price);
        prefs.setInt(keys::trainStatus(index), 1);
    }
    // Runs after a refusal as well; after a purchase it hides the price and shows the reduced
    // money.
    CheckLocks();
}

void TrainSelection::Continue() {
    tl::Prefs& prefs = engine().prefs();
    if (prefs.getInt(keys::trainStatus(index)) != 1) return;
    // Browsing changes only `index`; the choice is stored here, before the scene change, so that
    // it is in place for whatever loads next.
    prefs.setInt(keys::SelTrain, index);
    engine().scenes().loadScene(scenes::kLevelSelection);
}

void TrainSelection::WatchVideo() {
    if (auto* ads = admanager::instance) ads->ShowRewardedVideAdGeneric(kVideoRewardKind);
}

void TrainSelection::BackBtn() {
    engine().scenes().loadScene(scenes::kMenu);
}

void TrainSelection::Achievment() {
    if (auto* hub = AdManager::instance) hub->ShowAchievements();
}

void TrainSelection::LeaderBoard() {
    if (auto* hub = AdManager::instance) hub->ShowLeaderBoards();
}

void TrainSelection::RateUs() {
    openLink(engine().system<ServiceConfig>().settings.storeUrl, "store");
}

void TrainSelection::MoreGamesLink() {
    openMoreGames(engine(), engine().system<ServiceConfig>().settings.moreGamesUrl);
}

void TrainSelection::Prviacy() {
    openLink(engine().system<ServiceConfig>().settings.privacyUrl, "privacy-policy");
}

void TrainSelection::openLink(const std::string& url, const char* page) {
    // An unset address is a normal configuration: it is logged under the page's name and nothing
    // opens.
    if (url.empty()) {
        engine().log().info(std::string("no ") + page + " page is set");
        return;
    }
    engine().system<tl::WebView>().openUrl(url);
}

void TrainSelection::CheckLocks() {
    if (const auto* details = forTrain(AllSpecs, index); details && details->get()) {
        tl::GameObject& panel = *details->get();
        // The tween grows the panel to the scale it has when the tween is created. Quick browsing
        // can return to a panel still at, say, 0.65 wide, so the old tween is cancelled and the
        // scale set back to 0.8 first; otherwise the panel would settle at 0.65.
        engine().system<tl::Tweens>().cancelAll(panel);
        panel.transform().setLocalScale({0.8f, 0.8f, 1.0f});
        tl::tweenScaleFrom(panel, {0.5f, 0.8f, 1.0f}, 0.5f).setEase(tl::Ease::OutSine);
    }
    // At either end of the range the button that would step past it is hidden.
    show(Prevbtn, index != kFirstTrain);
    show(Nextbtn, index != kLastTrain);

    // Each list is hidden in full before the current entry is shown, so an object listed for
    // several trains ends up visible. A list too short for the index shows nothing.
    for (const auto* list : {&AllTrains, &AllSpecs, &AllTitles}) {
        for (const auto& item : *list)
            show(item, false);
        if (const auto* shown = forTrain(*list, index)) show(*shown, true);
    }
    show(ShareToUnlock, false);

    tl::Prefs& prefs = engine().prefs();
    // An absent status has to read as 0 for a train to count as locked, which is what brings up
    // the price and the buy button.
    const bool owned = prefs.getInt(keys::trainStatus(index)) != 0;
    tl::Text* price = PriceText.get();
    if (price) price->gameObject().setActive(!owned);
    show(PriceParent, !owned);
    if (tl::Image* buy = Buy.get()) buy->gameObject().setActive(!owned);
    if (!owned && price) {
        const int* coins = forTrain(TrainPrices, index);
        // A locked train without a price entry gets a blank label, which also clears the price of
        // the train shown before.
        price->setText(coins ? std::to_string(*coins) : "");
    }
    // Read again on each call because BuyTrain may just have spent coins.
    if (tl::Text* money = MoneyAvailText.get())
        money->setText(std::to_string(prefs.getInt(keys::TotalMoney)));
}

} // namespace game
