/*
 * Ties each scene name to the function that builds it. The order of the calls is the build order,
 * so moving a line moves that scene and those after it.
 */
#include "content/BuildList.h"

#include "content/GarageScene.h"
#include "content/LevelBuilder.h"
#include "content/MapScene.h"
#include "content/MenuScenes.h"
#include "content/ResultScenes.h"
#include "content/RouteFile.h"
#include "content/StartScene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"

namespace content {

void registerScenes(tl::SceneManager& scenes) {
    scenes.addScene(game::scenes::kStart, buildStartScene);
    scenes.addScene(game::scenes::kMenu, buildMenuScene);
    scenes.addScene(game::scenes::kLoading, buildLoadingScene);
    scenes.addScene(game::scenes::kTrainSelection, buildTrainSelectionScene);
    scenes.addScene(game::scenes::kLevelSelection, buildLevelSelectionScene);
    // Every route shares one builder, and the order of the names sets the levels' places between
    // level selection and level complete.
    for (const std::string& level : shippedRouteNames())
        scenes.addScene(level, buildShippedLevel);
    scenes.addScene(game::scenes::kLevelComplete, buildLevelCompleteScene);
    scenes.addScene(game::scenes::kLevelFail, buildLevelFailScene);
    scenes.addScene(game::scenes::kGroundFail, buildGroundFailScene);
}

} // namespace content
