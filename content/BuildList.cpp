#include "content/BuildList.h"

#include "content/GarageScene.h"
#include "content/LevelBuilder.h"
#include "content/MapScene.h"
#include "content/MenuScenes.h"
#include "content/ResultScenes.h"
#include "content/RouteFile.h"
#include "content/StartScene.h"
#include "engine/scene/SceneManager.h"

namespace content {

void registerScenes(tl::SceneManager& scenes) {
    scenes.addScene("Start", buildStartScene);
    scenes.addScene("Menu", buildMenuScene);
    scenes.addScene("Loading", buildLoadingScene);
    scenes.addScene("TrainSelection", buildTrainSelectionScene);
    scenes.addScene("LevelSelection", buildLevelSelectionScene);
    for (const std::string& level : shippedRouteNames())
        scenes.addScene(level, buildShippedLevel);
    scenes.addScene("LevelComplete", buildLevelCompleteScene);
    scenes.addScene("LevelFail", buildLevelFailScene);
    scenes.addScene("levelFailed", buildGroundFailScene);
}

} // namespace content
