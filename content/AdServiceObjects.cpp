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
    // The controller sits below the layer, so it survives scene loads with it (and goes with a
    // duplicate layer). It is made before the layer's component: a layer waking at once moves
    // its object out of this scene.
    tl::GameObject* layer = scene.createObject("admanager");
    scene.createObject("PlayServicesController", layer)
        ->addComponent<game::PlayServicesController>();
    layer->addComponent<game::admanager>([](game::admanager& a) {
        // This build: provider A's interstitials first, provider B's rewarded videos first.
        a.ProviderAFirstInter = true;
        a.ProviderBFirstRewarded = true;
    });
    return layer;
}

} // namespace content
