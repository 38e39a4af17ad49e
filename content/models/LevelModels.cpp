#include "content/models/LevelModels.h"

#include "content/models/FigureModel.h"
#include "content/models/Landscape.h"
#include "content/models/StationModels.h"
#include "content/models/TrackModel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace content::models {

void buildLevelModels(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                      const std::vector<glm::vec3>& trackLine) {
    buildTrackModel(s, trackLine);
    buildLandscape(s, route, path, trackLine);
    buildStationModels(s, route, path);
    int variant = 0;
    if (tl::GameObject* stations = s.find("Stations"))
        for (tl::GameObject* station : stations->children())
            for (tl::GameObject* part : station->children())
                if (part->name() == "Chars")
                    for (tl::GameObject* figure : part->children())
                        addFigureModel(s, *figure, variant++ * 5 + 1, kPlatformTop);
}

} // namespace content::models
