#include "content/AdServiceObjects.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/services/AdLayer.h"
#include "game/services/AdProviders.h"
#include "game/services/PlayServicesController.h"

namespace content {

tl::GameObject* buildAdServiceObjects(tl::Scene& scene) {
    // The providers come first: the layer asks them for its first advertisements when it starts.
    scene.createObject("AdProviders")->addComponent<game::AdProviders>();
    tl::GameObject* layer = scene.createObject("admanager");
    layer->addComponent<game::admanager>([](game::admanager& a) {
        // This build: provider A's interstitials first, provider B's rewarded videos first.
        a.ProviderAFirstInter = true;
        a.ProviderBFirstRewarded = true;
    });
    // Below the layer, so it survives scene loads with it (and goes with a duplicate layer).
    scene.createObject("PlayServicesController", layer)
        ->addComponent<game::PlayServicesController>();
    return layer;
}

} // namespace content
