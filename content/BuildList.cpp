#include "content/BuildList.h"

#include "content/DemoScene.h"
#include "engine/scene/SceneManager.h"

namespace content {

void registerScenes(tl::SceneManager& scenes) { scenes.addScene("Demo", buildDemoScene); }

} // namespace content
