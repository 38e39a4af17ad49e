#pragma once
/// The rate pop-up: five stars, then the store page for four or five of them and a thank-you
/// button for fewer. Either finishing button marks the game as rated for good, which ends the
/// level-based rate pop-ups; going to the store may pay the rating coins. The page hides its
/// own object when it is created and lives for the run with the other service pages.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {
class GameObject;
class Text;
} // namespace tl

namespace game {

/// A static event without arguments. Listeners are plain functions, removed by the id `add`
/// gave; a listener added or removed while the event is raised takes effect at the next raise.
class RateSuccessCheck {
  public:
    using Id = std::uint64_t;
    Id add(std::function<void()> listener);
    void remove(Id id);
    bool empty() const { return m_listeners.empty(); }
    /// Calls every listener, oldest first.
    void invoke() const;

  private:
    std::vector<std::pair<Id, std::function<void()>>> m_listeners;
    Id m_nextId = 1;
};

class RatePage : public tl::Behaviour<RatePage> {
  public:
    /// The page of the run; null until one has been created.
    static inline RatePage* instance = nullptr;
    /// Raised after the player rates or thanks; rate buttons listen to disable themselves.
    static inline RateSuccessCheck RateSuccessCallBack;
    /// Coins paid for going to the store, whatever positive `AdManager.RateCoins` says.
    static constexpr int kRateCoins = 1000;
    /// Star counts above this lead to the store page.
    static constexpr int kStoreStars = 3;

    /// The dialog panel that slides in.
    tl::Ref<tl::GameObject> PopUp;
    /// The lit star images, star 1 first.
    std::vector<tl::Ref<tl::GameObject>> FillStars;
    /// The button to the store page; the thank-you button.
    tl::Ref<tl::GameObject> RateBtn, ThankYouBtn;
    /// Body text; keeps the scene's text unless the hub has a description.
    tl::Ref<tl::Text> Desc;

    static void describe(tl::Methods<RatePage>& m);
    void awake() override;
    void onDestroy() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// Shows the page with every star dark and no finishing button, sliding the panel in.
    void Open();
    /// Lights stars 1..StarCount (lit stars stay lit) and offers the store button for more
    /// than three stars, the thank-you button otherwise or when no store page is set.
    void StarClick(int StarCount);
    /// Marks the game rated, opens the store page and, when the hub offers rating coins, pays
    /// them (nothing when no store page is set, as nothing opened), raises the event and closes.
    void RateClick();
    /// Marks the game rated, raises the event and closes.
    void ThankYouClick();
    /// Hides the page.
    void Close();

  private:
    void markRated();
    bool hasStorePage();
};

} // namespace game
