/*
 * Switches full screen off and then on again after a delay, once per stored preference. awake
 * schedules EnableFullScreen by its registered name.
 */
#include "game/frontend/FullScreenSwitch.h"

#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"

namespace game {

void FullScreenSwitch::describe(tl::Methods<FullScreenSwitch>& m) {
    m.add("EnableFullScreen", &FullScreenSwitch::EnableFullScreen);
}

void FullScreenSwitch::awake() {
    if (engine().prefs().getInt(keys::EnableFullScreen, 0) != 0) return;
    engine().system<tl::Device>().fullScreen = false;
    invoke("EnableFullScreen", kSwitchDelay);
}

void FullScreenSwitch::EnableFullScreen() {
    engine().system<tl::Device>().fullScreen = true;
    // Written here and not in awake, so a game closed during the delay goes through the switch
    // again at its next start.
    engine().prefs().setInt(keys::EnableFullScreen, 1);
}

} // namespace game
