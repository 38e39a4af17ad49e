#include "tools/ServicePagesPilot.h"

#include "engine/scene/Engine.h"
#include "game/services/WelcomeGiftPage.h"
#include "tools/PlayerControls.h"

namespace tools {

bool ServicePagesPilot::beforeFrame() {
    game::WelcomeGiftPage* gift = game::WelcomeGiftPage::instance;
    tl::GameObject* claim = gift ? gift->ClaimBtn.get() : nullptr;
    if (!claim || !gift->gameObject().activeInHierarchy()) {
        m_giftFrames = 0;
        return false;
    }
    if (++m_giftFrames == kSettleFrames) PlayerControls(m_engine).tapElement(claim->name());
    return true;
}

} // namespace tools
