/*
 * Runs a seven-day reward panel whose days are 24-hour spans counted from a stored local time, not
 * calendar dates. On start it seeds the prefs if needed, then dayCheck moves the reward day on,
 * repeats it or resets it, and leaves the result in the static totaldays. The today marker and
 * ClaimBtn both take their index from totaldays, so dayCheck has to run before them. A claim pays
 * the coins, marks the day and has Check hide the panel.
 */
#include "game/rewards/DailyRewardNew1.h"

#include <glm/glm.hpp>

#include "engine/base/Clock.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Format.h"
#include "game/core/PrefKeys.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptDailyRewardNew1Totaldays(DailyRewardNew1::totaldays);
const tl::KeptStatic keptDailyRewardNew1IsnewDay(DailyRewardNew1::IsnewDay);
} // namespace

namespace {

constexpr std::int64_t kDaySeconds = 24 * 60 * 60;

/// Element `index` of a scene array, or null when the scene gave fewer.
tl::Image* at(const std::vector<tl::Ref<tl::Image>>& images, int index) {
    // Callers pass a day number minus 1, so day 1 is element 0.
    if (index < 0 || index >= static_cast<int>(images.size())) return nullptr;
    return images[static_cast<std::size_t>(index)].get();
}

/// Puts `marker` where `spot` is on the screen.
void moveTo(tl::Image* marker, tl::Image* spot) {
    if (!marker || !spot) return;
    // Laying both out first makes the spot's position current and lets the marker's move be
    // folded into its own layout.
    if (auto* rt = spot->gameObject().getComponent<tl::RectTransform>()) rt->worldCorners();
    if (auto* rt = marker->gameObject().getComponent<tl::RectTransform>()) rt->worldCorners();
    marker->transform().setPosition(spot->transform().position());
}

} // namespace

// ClaimBtn schedules Check by this name, so the strings have to match.
void DailyRewardNew1::describe(tl::Methods<DailyRewardNew1>& m) {
    m.add("ClaimBtn", &DailyRewardNew1::ClaimBtn);
    m.add("dayCheck", &DailyRewardNew1::dayCheck);
    m.add("Check", &DailyRewardNew1::Check);
}

// Passes the image and text references through the map of a copy. A reference field added to the
// class needs its line here too, or the copy keeps the old target.
void DailyRewardNew1::remapReferences(const tl::CloneMap& map) {
    for (auto* images : {&daytex, &TodayPos, &CheckPos})
        for (auto& image : *images)
            map.remap(image);
    map.remap(today);
    map.remap(checkMark);
    map.remap(RewardCoinsText);
}

void DailyRewardNew1::showCounter() {
    if (tl::Text* counter = RewardCoinsText.get())
        counter->setText("Reward coins: " + str(engine().prefs().getInt(keys::totalcoins)));
}

void DailyRewardNew1::start() {
    tl::Prefs& prefs = engine().prefs();
    const std::string now = engine().clock().nowLocal().format();
    if (prefs.getInt(keys::Time1) == 0) {
        prefs.setString(keys::PlayDate1, now);
        prefs.setInt(keys::Time1, 1);
    }
    // A store without a running streak gets day 1, unclaimed, with its span starting now. dayCheck
    // then finds zero days elapsed and leaves the panel visible.
    if (prefs.getInt(keys::Dailyy7) <= 0) {
        prefs.setString(keys::PlayDate, now);
        prefs.setInt(keys::Dailyy7, 1);
        prefs.setInt(keys::RewardDay, 1);
        prefs.setInt(keys::RewardClaimed, 0);
    }
    dayCheck();
    // Needs the totaldays that dayCheck has just set.
    moveTo(today.get(), at(TodayPos, totaldays - 1));
    showCounter();
}

// Compares now with the start of the current reward day. Under 24 hours the day stands, from 24 up
// to 48 hours the next one begins, and from 48 hours on the streak returns to day 1. Each new day
// restarts the span at the present moment, so the hour at which the next reward falls due shifts
// with the player's visits.
void DailyRewardNew1::dayCheck() {
    tl::Prefs& prefs = engine().prefs();
    tl::Log& log = engine().log();
    const tl::DateTime now = engine().clock().nowLocal();
    const std::string stored = prefs.getString(keys::PlayDate);
    tl::DateTime last;
    if (!tl::DateTime::parse(stored, last)) {
        // A date this game did not write (or none): the streak cannot be followed, so it
        // starts again as after a long gap.
        log.error("Daily reward: the stored start of the reward day \"" + stored +
                  "\" is not a date; the streak starts again");
        // Two days back gives a whole-day count of 2, which leads into the reset branch below.
        last = tl::DateTime::fromEpochSeconds(now.toEpochSeconds() - 2 * kDaySeconds);
    }
    log.info("LastDay: " + last.format());
    log.info("CurrDay: " + now.format());
    difference = now.toEpochSeconds() - last.toEpochSeconds();
    // 90000 seconds give 1 and 172800 give 2. A clock set back gives zero or a negative count,
    // which is handled as the same day.
    const std::int64_t days = difference / kDaySeconds; // truncates toward zero

    if (days < 1) {
        log.info("today");
        // Once the reward is claimed, the panel stays hidden until the span has run out.
        gameObject().setActive(prefs.getInt(keys::RewardClaimed) == 0);
    } else if (days == 1) {
        log.info("New Reward!");
        prefs.setString(keys::PlayDate, now.format());
        totaldays = prefs.getInt(keys::RewardDay);
        // The stored day may become 8 here; the range check below turns it into 1. totaldays holds
        // the old day only until it is read again there.
        prefs.setInt(keys::RewardDay, totaldays + 1);
        prefs.setInt(keys::RewardClaimed, 0);
    } else {
        prefs.setInt(keys::RewardDay, 1);
        prefs.setString(keys::PlayDate, now.format());
        prefs.setInt(keys::RewardClaimed, 0);
        log.info("total days greater than 1");
    }
    log.info("TotalDays");

    totaldays = prefs.getInt(keys::RewardDay);
    if (totaldays > 7 || totaldays < 1) {
        // Above 7 is the wrap after day 7; below 1 is a damaged value, and no tile belongs to it.
        totaldays = 1;
        prefs.setInt(keys::RewardDay, 1);
    }
    // Makes the current day's tile fully opaque and keeps its colour; a missing tile is passed
    // over.
    if (tl::Image* tile = at(daytex, totaldays - 1)) {
        glm::vec4 c = tile->color();
        c.a = 1.0f;
        tile->setColor(c);
    }
    // True after a reset as well as after a step to the next day, so both switch the challenge
    // pref on.
    IsnewDay = days >= 1;
    if (IsnewDay) prefs.setString(keys::Chalenge, "On");
}

void DailyRewardNew1::ClaimBtn() {
    // Further presses during the two seconds before the panel closes must not pay again.
    if (isclaimClicked) return;
    isclaimClicked = true;
    tl::Prefs& prefs = engine().prefs();
    // dayCheck reads this flag to keep the panel hidden for the rest of the day's span.
    prefs.setInt(keys::RewardClaimed, 1);
    const int index = totaldays - 1;
    // Day 3 pays element 2 of the scene's list; a day beyond the end of the list pays 0 but still
    // counts as claimed.
    const int coins = index >= 0 && index < static_cast<int>(totalcoinsadded.size())
                          ? totalcoinsadded[static_cast<std::size_t>(index)]
                          : 0;
    prefs.addInt(keys::totalcoins, coins);
    showCounter();
    // The mark is activated first and then placed over the day's spot.
    if (checkMark) checkMark->gameObject().setActive(true);
    moveTo(checkMark.get(), at(CheckPos, index));
    // The delay leaves the mark and the new coin total on screen for two seconds.
    invoke("Check", 2.0f);
}

void DailyRewardNew1::Check() {
    gameObject().setActive(false);
}

} // namespace game
