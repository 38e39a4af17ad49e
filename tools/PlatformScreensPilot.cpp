#include "tools/PlatformScreensPilot.h"

#include "engine/scene/Engine.h"
#include "engine/services/Ads.h"
#include "engine/services/GamesService.h"
#include "tools/PlayerControls.h"

namespace tools {

bool PlatformScreensPilot::beforeFrame() {
    PlayerControls controls(m_engine);
    if (auto* ads = m_engine.findSystem<tl::AdsPlatform>(); ads && ads->cardShowing()) {
        // The close button appears only once the countdown has run out.
        if (ads->cardClosable()) controls.tapElement("AdClose");
        return true;
    }
    // The sign-in screen may wait behind a pop-up of the page, which the other pilots answer.
    if (auto* games = m_engine.findSystem<tl::GamesService>();
        games && games->signInScreenShowing() && controls.tapElement("SignIn"))
        return true;
    return false;
}

} // namespace tools
