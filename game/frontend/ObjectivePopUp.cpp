/*
 * Turns a level number into a filled pop-up and, on request, into a scene change. ShowObjective
 * stores the level, reads its row from the table columns and opens the panel; GotoLeve later acts
 * on that stored level. Both compare it with the saved unlock count, so the lock picture and the
 * play button follow the same rule. The columns are checked one by one, so a short column leaves
 * only its own label unchanged. The static instance gives other code access to the table.
 */
#include "game/frontend/ObjectivePopUp.h"

#include <cstdio>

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
#include "game/core/SceneNames.h"
#include "game/core/UiRefs.h"
#include "game/frontend/Loading.h"
#include "game/services/AdLayer.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptObjectivePopUpInstance(ObjectivePopUp::instance);
} // namespace

void ObjectivePopUp::describe(tl::Methods<ObjectivePopUp>& m) {
    m.add("ShowObjective", &ObjectivePopUp::ShowObjective);
    m.add("GotoLeve", &ObjectivePopUp::GotoLeve);
    m.add("CloseObj", &ObjectivePopUp::CloseObj);
    m.add("ShowInterad", &ObjectivePopUp::ShowInterad);
}

void ObjectivePopUp::remapReferences(const tl::CloneMap& map) {
    for (auto* text : {&StartStationText, &EndStationText, &LevelText, &Star1Target, &Star2Target,
                       &Star3Target, &StopsText, &TimeText})
        map.remap(*text);
    for (auto* image : {&LvlImg, &ScrollBG, &ScrollThumb, &playbtn})
        map.remap(*image);
    for (auto* object : {&Child, &LockImage, &scrollingBar, &ObjPopup})
        map.remap(*object);
}

void ObjectivePopUp::awake() {
    instance = this;
}

// The handle is cleared only if it still points here; when a newer pop-up has taken it over,
// destroying the old one must not take the table away from the new one.
ObjectivePopUp::~ObjectivePopUp() {
    if (instance == this) instance = nullptr;
}

// Each activation starts with the flag down, and ShowObjective raises it. In start the flag then
// tells an opening made since this activation from none at all.
void ObjectivePopUp::onEnable() {
    m_shownSinceEnabled = false;
}

void ObjectivePopUp::start() {
    // The panel starts closed, unless the pop-up was opened in the frame its object was
    // switched on (the map opens it that way): closing it then would swallow that opening.
    if (ObjPopup && !m_shownSinceEnabled) ObjPopup->setActive(false);
    measureBar();
    instance = this;
}

// Runs once, from start or from ShowObjective, whichever comes first. ShowObjective needs the
// width before it places the thumb, and it moves the thumb, so measuring again later would record
// a shifted position as the initial one.
void ObjectivePopUp::measureBar() {
    if (m_barMeasured) return;
    m_barMeasured = true;
    if (ScrollThumb) {
        if (auto* rt = ScrollThumb->gameObject().getComponent<tl::RectTransform>())
            rt->worldCorners(); // brings the local position up to date with the layout
        thumbinitPos = ScrollThumb->transform().localPosition();
    }
    if (ScrollBG)
        if (auto* rt = ScrollBG->gameObject().getComponent<tl::RectTransform>())
            BGLength = rt->rect().size.x;
}

int ObjectivePopUp::pictureIndex(int level) {
    switch (level) {
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
    case 14:
    case 19:
    case 20:
        return 0;
    case 3:
    case 4:
    case 10:
    case 11:
    case 17:
    case 18:
        return 1;
    default:
        return 2;
    }
}

// The seconds are padded to two digits: 125 gives 2 and 5, shown as "2:05".
std::string ObjectivePopUp::timeText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

// Covers the time and stop columns only; ShowObjective tests maxXP separately.
bool ObjectivePopUp::hasLevel(int level) const {
    return level >= 1 && static_cast<std::size_t>(level) <= TotalTime.size() &&
           static_cast<std::size_t>(level) <= TotalStops.size();
}

void ObjectivePopUp::ShowObjective(int level) {
    if (isActiveAndEnabled()) m_shownSinceEnabled = true;
    measureBar();
    tl::Engine& eng = engine();
    Level = level;
    // The saved number is the highest open level: with 3 saved, level 3 is open and level 4 is
    // locked. A locked level can still be viewed, with its play button dimmed.
    const bool locked = eng.prefs().getInt(keys::LevelsUnlocked) < Level;
    if (LockImage) LockImage->setActive(locked);
    if (playbtn) {
        glm::vec4 c = playbtn->color();
        c.a = locked ? 0.5f : 1.0f;
        playbtn->setColor(c);
    }
    if (LvlImg) {
        // The index is 0, 1 or 2 for every level number, so this stays inside the array even for a
        // level outside the table.
        const auto& picture = LevelImages[static_cast<std::size_t>(pictureIndex(Level))];
        LvlImg->setTexture(picture);
        // Without its picture the image would fill the frame with its colour; the frame stays
        // empty instead.
        LvlImg->setEnabled(picture != nullptr);
    }
    eng.log().info("Level - 1" + str(Level - 1));
    setText(LevelText, "Level " + str(Level));

    const auto i = static_cast<std::size_t>(Level - 1);
    // Testing Level first matters because level 0 would turn into a huge unsigned index.
    auto entry = [&](const auto& column) { return Level >= 1 && i < column.size(); };
    if (entry(maxXP)) {
        // Integer division rounds down: a maximum of 200 gives 66, 133 and 200. Multiplying by two
        // before dividing keeps the second target at 133 instead of 132.
        const int m = maxXP[i];
        setText(Star1Target, str(m / 3) + "XP");
        setText(Star2Target, str((2 * m) / 3) + "XP");
        setText(Star3Target, str(m) + "XP");
    }
    if (entry(TotalStops)) setText(StopsText, str(TotalStops[i]));
    if (entry(TotalTime)) setText(TimeText, timeText(TotalTime[i]));
    if (!hasLevel(Level) || !entry(maxXP))
        eng.log().error("The level table has no entry for level " + str(Level) +
                        "; its objective keeps the texts shown before");

    // The thumb's x is the level's share of twenty times the track width: on a track 400 wide,
    // level 5 sits at 100 and level 20 at the far end. Its y and z stay as measured.
    if (ScrollThumb)
        ScrollThumb->transform().setLocalPosition(
            {static_cast<float>(Level) / 20.0f * BGLength, thumbinitPos.y, thumbinitPos.z});
    if (entry(startStations)) setText(StartStationText, startStations[i]);
    if (entry(EndStations)) setText(EndStationText, EndStations[i]);
    if (ObjPopup) ObjPopup->setActive(true);
}

// The unlock count is read afresh and checked here, because ShowObjective only dims the button.
// For an open level 5 the target becomes "Level5", set before the loading page is opened.
void ObjectivePopUp::GotoLeve() {
    tl::Engine& eng = engine();
    const int unlocked = eng.prefs().getInt(keys::LevelsUnlocked);
    eng.log().info("Level" + str(Level));
    eng.log().info("Saved Level" + str(unlocked));
    if (unlocked < Level) return;
    eng.log().info("Saved Level" + str(unlocked));
    Loading::LevelToGO = "Level" + str(Level);
    eng.scenes().loadScene(scenes::kLoading);
}

// Switches off the whole object, not just the panel, so the next opening has to activate it first,
// which runs onEnable again.
void ObjectivePopUp::CloseObj() {
    gameObject().setActive(false);
}

void ObjectivePopUp::ShowInterad() {
    if (auto* ads = admanager::instance) ads->ShowGenericVideoAd();
}

} // namespace game
