#include "content/ServiceObjects.h"

#include "content/AdServiceObjects.h"
#include "content/ServicePages.h"
#include "content/ServiceScreens.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/services/AdManager.h"
#include "game/services/XMLReader.h"

namespace content {

namespace {

// Keeps its root object across scene loads from the moment it wakes.
class KeepForRun : public tl::Behaviour<KeepForRun> {
  public:
    void awake() override { engine().dontDestroyOnLoad(&gameObject()); }
};

} // namespace

void buildServiceObjects(tl::Scene& s) {
    // The pages first: the hub's start may open the welcome-gift page in the first frame.
    tl::GameObject* pages = buildServiceScreens(s);
    pages->addComponent<KeepForRun>();
    tl::GameObject* loading = buildLoadingOverlay(s, *pages);
    buildServicePages(s);

    tl::GameObject* hub = s.createObject("AdManager");
    hub->addComponent<KeepForRun>();
    hub->addComponent<game::AdManager>([&](game::AdManager& a) {
        a.Loading = loading;
        a.Game_Category = game::GameCategory::Driving;
    });
    hub->addComponent<game::XMLReader>();

    buildAdServiceObjects(s);
}

} // namespace content
