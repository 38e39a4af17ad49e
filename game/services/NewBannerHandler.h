#pragma once
/// Put on a page that carries banners: the page's banners are asked for while the page is
/// enabled and hidden again when it is disabled (or its scene ends).
#include "engine/scene/Component.h"
#include "game/services/AdProviders.h"

namespace game {

class NewBannerHandler : public tl::Behaviour<NewBannerHandler> {
  public:
    bool bannerBottomLeft = false;
    bool bannerBottomRight = false;
    bool bannerTopLeft = false;
    bool bannerTopRight = false;
    bool BannerBox = false;
    BannerBoxPos bannerBoxPos = BannerBoxPos::Center;

    void onEnable() override;
    void onDisable() override;
};

} // namespace game
