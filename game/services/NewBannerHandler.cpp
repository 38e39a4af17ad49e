/*
 * Shows the banners picked by the component's flags through the admanager on enable and hides them
 * on disable. The flags are read again at disable, so one changed in between leaves a banner
 * without its matching call. Without an admanager both do nothing.
 */
#include "game/services/NewBannerHandler.h"

#include "game/services/AdLayer.h"

namespace game {

void NewBannerHandler::onEnable() {
    admanager* layer = admanager::instance;
    if (!layer) return;
    if (bannerBottomLeft) layer->showbannerbottomLeft();
    if (bannerBottomRight) layer->showbannerbottomRight();
    if (bannerTopLeft) layer->showbannerTopLeft();
    if (bannerTopRight) layer->showbannerTopRight();
    if (BannerBox) layer->showBoxBanner(static_cast<int>(bannerBoxPos));
}

void NewBannerHandler::onDisable() {
    admanager* layer = admanager::instance;
    if (!layer) return;
    if (bannerBottomLeft) layer->hideBottomLeftBanner();
    if (bannerBottomRight) layer->hideBottomRightBanner();
    if (bannerTopLeft) layer->hideTopLeftBanner();
    if (bannerTopRight) layer->hideTopRightBanner();
    if (BannerBox) layer->hideBoxBanner();
}

} // namespace game
