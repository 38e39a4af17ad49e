#include "game/level/GhostTrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/driving/TrainSelfControll.h"
#include "game/frontend/PlayerSettings.h"
#include "game/level/BestRuns.h"

namespace game {

namespace {

// A pale blue glass: seen against any sky or ground, never taken for a real train.
constexpr glm::vec4 kGhostTint{0.55f, 0.8f, 1.0f, 0.5f};
// Metres between the ghost and the player's locomotive below which the ghost is not drawn.
constexpr float kHiddenWithin = 6.0f;

} // namespace

void GhostTrain::awake() {
    // The level's clock starts when its scene is loaded, as a recording's does.
    m_levelStart = engine().time().time();
}

void GhostTrain::start() {
    if (tl::GameObject* board = GapBoard.get()) board->setActive(false);
    if (!settings::ghost(engine().prefs())) return;
    if (poses.empty())
        if (BestRuns* best = engine().findSystem<BestRuns>())
            if (std::optional<tl::Recording> run = best->load(gameObject().scene().name()))
                poses = std::move(run->poses);
    if (poses.empty()) return;
    makeBody();
    if (tl::GameObject* board = GapBoard.get()) board->setActive(true);
}

void GhostTrain::makeBody() {
    const TrainSelfControll* train = TrainSelfControll::instance;
    const tl::Rigidbody* rb = train ? train->engineRb.get() : nullptr;
    if (!rb) return;
    const tl::GameObject& loco = rb->gameObject();
    tl::GameObject* ghost = gameObject().scene().createObject("GhostTrain");
    // Every drawn part of the locomotive, placed as it stands on the locomotive's body.
    const glm::mat4 toLoco =
        glm::inverse(glm::translate(glm::mat4(1.0f), loco.transform().position()) *
                     glm::mat4_cast(loco.transform().rotation()));
    std::vector<const tl::GameObject*> open{&loco};
    while (!open.empty()) {
        const tl::GameObject* o = open.back();
        open.pop_back();
        for (const tl::GameObject* child : o->children())
            if (child->activeSelf()) open.push_back(child);
        const tl::MeshRenderer* part = o->getComponent<tl::MeshRenderer>();
        if (!part || !part->mesh || !part->enabled()) continue;
        tl::GameObject* copy = gameObject().scene().createObject(o->name(), ghost);
        const glm::mat4 local = toLoco * o->transform().localToWorldMatrix();
        copy->transform().setLocalPosition(glm::vec3(local[3]));
        glm::vec3 scale{glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])),
                        glm::length(glm::vec3(local[2]))};
        const glm::mat3 turn(glm::vec3(local[0]) / scale.x, glm::vec3(local[1]) / scale.y,
                             glm::vec3(local[2]) / scale.z);
        copy->transform().setLocalRotation(glm::quat_cast(turn));
        copy->transform().setLocalScale(scale);
        copy->addComponent<tl::MeshRenderer>([&](tl::MeshRenderer& r) {
            r.mesh = part->mesh;
            auto glass =
                std::make_shared<tl::Material>(part->material ? *part->material : tl::Material{});
            glass->color =
                kGhostTint * glm::vec4(glm::vec3(0.6f) + 0.4f * glm::vec3(glass->color), 1.0f);
            glass->texture = nullptr;
            glass->transparent = true;
            glass->unlit = false;
            glass->emission = glm::vec3(0.12f, 0.22f, 0.32f);
            r.material = glass;
            r.castShadows = false;
            r.receiveShadows = false;
        });
    }
    m_body = ghost;
}

void GhostTrain::update() {
    tl::GameObject* body = m_body.get();
    if (!body) return;
    const double now = engine().time().time() - m_levelStart;
    const TrainPose pose = poseAt(poses, now);
    body->transform().setPosition(pose.position);
    body->transform().setRotation(pose.rotation);

    const std::optional<TrainPose> player = playerTrainPose();
    if (!player) return;
    // Where the two trains stand as one (the start, a dead heat) only the real one shows.
    body->setActive(glm::distance(pose.position, player->position) > kHiddenWithin);
    if (m_havePosition) m_distance += glm::distance(m_lastPosition, player->position);
    m_lastPosition = player->position;
    m_havePosition = true;
    if (tl::Text* text = GapText.get())
        text->setText(gapText(now - secondsAtDistance(poses, m_distance)));
}

TrainPose GhostTrain::poseAt(const std::vector<tl::PoseSample>& poses, double seconds) {
    if (poses.empty()) return {};
    const auto after =
        std::upper_bound(poses.begin(), poses.end(), seconds,
                         [](double s, const tl::PoseSample& p) { return s < p.levelSeconds; });
    if (after == poses.begin()) return {poses.front().position, poses.front().rotation};
    if (after == poses.end()) return {poses.back().position, poses.back().rotation};
    const tl::PoseSample& a = *(after - 1);
    const tl::PoseSample& b = *after;
    const double span = b.levelSeconds - a.levelSeconds;
    const float t = span > 0.0 ? static_cast<float>((seconds - a.levelSeconds) / span) : 1.0f;
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t)};
}

double GhostTrain::secondsAtDistance(const std::vector<tl::PoseSample>& poses, float metres) {
    if (poses.empty()) return 0.0;
    const auto reached =
        std::lower_bound(poses.begin(), poses.end(), metres,
                         [](const tl::PoseSample& p, float m) { return p.distance < m; });
    if (reached == poses.begin()) return poses.front().levelSeconds;
    if (reached == poses.end()) return poses.back().levelSeconds;
    const tl::PoseSample& a = *(reached - 1);
    const tl::PoseSample& b = *reached;
    const float span = b.distance - a.distance;
    const double t = span > 0.0f ? (metres - a.distance) / span : 1.0;
    return a.levelSeconds + t * (b.levelSeconds - a.levelSeconds);
}

std::string GhostTrain::gapText(double seconds) {
    // Tenths, rounded half away from zero; a gap that rounds to nothing shows as +0.0.
    const double tenths = std::round(std::abs(seconds) * 10.0);
    char text[32];
    std::snprintf(text, sizeof text, "%s%.1f s", seconds < 0.0 && tenths > 0.0 ? "\u2212" : "+",
                  tenths / 10.0);
    return text;
}

} // namespace game
