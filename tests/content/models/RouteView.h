#pragma once
// A small route built by the game's own level builder and looked at through a camera of the
// test's own: a picture with a model and one without it show whether it is drawn where its
// object stands. Pictures are checked by regions, never against stored images.
#include <string>

#include "../../engine/render/RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/RouteLevelFixture.h"

namespace testing_support {

class RouteView {
  public:
    static constexpr int kW = 320, kH = 200;

    explicit RouteView(const std::string& routeJson) : level(routeJson) {
        m_camera = scene().createObject("TestView")->addComponent<tl::Camera>([](tl::Camera& c) {
            c.depth = 1000.0f;
        });
        level.frames(3); // every component started: cars at their first waypoint
    }

    tl::Scene& scene() { return level.engine.scenes().active(); }
    tl::GameObject& object(const std::string& name) {
        tl::GameObject* o = nullptr;
        for (const auto& each : scene().objects())
            if (each->name() == name) {
                o = each.get();
                break;
            }
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    /// The test's camera at `from`, looking at `target`.
    void look(glm::vec3 from, glm::vec3 target) {
        m_camera->transform().setPosition(from);
        m_camera->transform().lookAt(target);
    }
    bool draw(tl::PixelImage& out) {
        std::string error;
        const bool ok = tl::renderOffscreen(level.engine, kW, kH, out, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    glm::ivec2 pixelOf(glm::vec3 world) const {
        const glm::vec3 s = m_camera->worldToScreenPoint(world, glm::vec2(kW, kH));
        return {static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y)};
    }

    RouteLevel level;

  private:
    tl::Camera* m_camera = nullptr;
};

} // namespace testing_support
