/*
 * Replays recorded poses as a see-through train and shows the time gap to them. start() picks the
 * poses and builds one object per car from the meshes of the player's train; from then on update()
 * places those cars by the level's clock. The gap works the other way round: the player's
 * travelled distance is summed frame by frame, and the time at which the run had covered the same
 * distance is looked up. Both lookups are binary searches, so the samples must be in rising order
 * of time and of distance.
 */
#include "game/level/GhostTrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/frontend/PlayerSettings.h"
#include "game/level/BestRuns.h"

namespace game {

namespace {

// A pale blue glass: seen against any sky or ground, never taken for a real train.
constexpr glm::vec4 kGhostTint{0.55f, 0.8f, 1.0f, 0.5f};
// Metres between the ghost and the player's locomotive below which the ghost is not drawn.
constexpr float kHiddenWithin = 6.0f;

// Every drawn part of `car` (its children's too), copied onto `ghost` in pale glass and placed
// on it as it stands on the car.
void copyDrawnParts(tl::Scene& scene, const tl::GameObject& car, tl::GameObject& ghost) {
    // Built from position and rotation only. Any scale of the car therefore stays in the parts'
    // local matrices, which is needed because the ghost's car object is not given one.
    const glm::mat4 toCar =
        glm::inverse(glm::translate(glm::mat4(1.0f), car.transform().position()) *
                     glm::mat4_cast(car.transform().rotation()));
    // Parts still to visit. An inactive child is never pushed, so everything below it is left out
    // too, while a disabled renderer only skips its own mesh.
    std::vector<const tl::GameObject*> open{&car};
    while (!open.empty()) {
        const tl::GameObject* o = open.back();
        open.pop_back();
        for (const tl::GameObject* child : o->children())
            if (child->activeSelf()) open.push_back(child);
        const tl::MeshRenderer* part = o->getComponent<tl::MeshRenderer>();
        if (!part || !part->mesh || !part->enabled()) continue;
        tl::GameObject* copy = scene.createObject(o->name(), &ghost);
        const glm::mat4 local = toCar * o->transform().localToWorldMatrix();
        copy->transform().setLocalPosition(glm::vec3(local[3]));
        // The length of each column is the scale along that axis, and dividing it out leaves a
        // pure rotation for the quaternion. A column (0, 2, 0) gives scale 2 and direction (0, 1,
        // 0).
        glm::vec3 scale{glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])),
                        glm::length(glm::vec3(local[2]))};
        const glm::mat3 turn(glm::vec3(local[0]) / scale.x, glm::vec3(local[1]) / scale.y,
                             glm::vec3(local[2]) / scale.z);
        copy->transform().setLocalRotation(glm::quat_cast(turn));
        copy->transform().setLocalScale(scale);
        copy->addComponent<tl::MeshRenderer>([&](tl::MeshRenderer& r) {
            r.mesh = part->mesh;
            // A copy of the material, since changing the one the part points to would tint the
            // real train as well.
            auto glass =
                std::make_shared<tl::Material>(part->material ? *part->material : tl::Material{});
            // Keeps a hint of the part's own shade: a black part gets 0.6 of the tint, a white one
            // all of it. The factor 1.0 leaves the alpha at the tint's 0.5.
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
}

TrainPose between(const TrainPose& a, const TrainPose& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t)};
}

// The locomotive's pose lies in the sample itself and the coaches' in `cars`, so car 2 is cars[1].
// The caller must keep `car` at or below cars.size().
TrainPose carOf(const tl::PoseSample& p, std::size_t car) {
    if (car == 0) return {p.position, p.rotation};
    return {p.cars[car - 1].position, p.cars[car - 1].rotation};
}

} // namespace

void GhostTrain::awake() {
    // The level's clock starts when its scene is loaded, as a recording's does.
    m_levelStart = engine().time().time();
}

void GhostTrain::start() {
    // Hidden first, so that each early return below leaves the display without a gap board.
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
    const std::vector<const tl::GameObject*> cars = playerTrainCars();
    if (cars.empty()) return;
    tl::Scene& scene = gameObject().scene();
    tl::GameObject* ghost = scene.createObject("GhostTrain");
    // As many cars as the best run's train had; each looks like the player's car in its place
    // (the last of them for any further car of a longer train).
    const std::size_t count = 1 + std::min(poses.front().cars.size(), tl::kMaxRecordedCars);
    for (std::size_t i = 0; i < count; ++i) {
        tl::GameObject* car = scene.createObject("GhostCar" + std::to_string(i + 1), ghost);
        copyDrawnParts(scene, *cars[std::min(i, cars.size() - 1)], *car);
        m_cars.emplace_back(car);
    }
    // Set last: update() does nothing until the body is known.
    m_body = ghost;
}

void GhostTrain::update() {
    tl::GameObject* body = m_body.get();
    if (!body) return;
    const double now = engine().time().time() - m_levelStart;
    const std::vector<TrainPose> train = trainAt(poses, now);
    for (std::size_t i = 0; i < m_cars.size(); ++i) {
        tl::GameObject* car = m_cars[i].get();
        if (!car) continue;
        // A car missing from either of the two samples around this moment has no pose to take, so
        // it is hidden until both hold it again.
        car->setActive(i < train.size());
        if (i >= train.size()) continue;
        car->transform().setPosition(train[i].position);
        car->transform().setRotation(train[i].rotation);
    }

    const std::optional<TrainPose> player = playerTrainPose();
    if (!player) return;
    // Where the two trains stand as one (the start, a dead heat) only the real one shows.
    body->setActive(glm::distance(train.front().position, player->position) > kHiddenWithin);
    // The first frame only stores the position; otherwise the way from the origin to the start
    // would count as travelled. The sum is path length, so it grows when the train backs up too.
    if (m_havePosition) m_distance += glm::distance(m_lastPosition, player->position);
    m_lastPosition = player->position;
    m_havePosition = true;
    if (tl::Text* text = GapText.get())
        text->setText(gapText(now - secondsAtDistance(poses, m_distance)));
}

TrainPose GhostTrain::poseAt(const std::vector<tl::PoseSample>& poses, double seconds) {
    const std::vector<TrainPose> train = trainAt(poses, seconds);
    return train.empty() ? TrainPose{} : train.front();
}

std::vector<TrainPose> GhostTrain::trainAt(const std::vector<tl::PoseSample>& poses,
                                           double seconds) {
    std::vector<TrainPose> train;
    if (poses.empty()) return train;
    // The first sample later than `seconds`; the one before it starts the interval. With samples
    // at 1.0 s and 1.5 s, 1.2 s gives t = 0.4. Before the first or after the last sample both ends
    // are the same one, the span is 0 and t = 1 returns that pose.
    const auto after =
        std::upper_bound(poses.begin(), poses.end(), seconds,
                         [](double s, const tl::PoseSample& p) { return s < p.levelSeconds; });
    const tl::PoseSample& a = after == poses.begin() ? poses.front() : *(after - 1);
    const tl::PoseSample& b = after == poses.end() ? poses.back() : *after;
    const double span = b.levelSeconds - a.levelSeconds;
    const float t = span > 0.0 ? static_cast<float>((seconds - a.levelSeconds) / span) : 1.0f;
    const std::size_t cars = 1 + std::min(a.cars.size(), b.cars.size());
    for (std::size_t car = 0; car < cars; ++car)
        train.push_back(between(carOf(a, car), carOf(b, car), std::clamp(t, 0.0f, 1.0f)));
    return train;
}

double GhostTrain::secondsAtDistance(const std::vector<tl::PoseSample>& poses, float metres) {
    if (poses.empty()) return 0.0;
    // The first sample at or beyond `metres`. Where the run stood still several samples share a
    // distance, and this finds the earliest, so the stop's waiting time is not counted yet.
    // Between 100 m at 10 s and 110 m at 12 s, 105 m gives 11 s.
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
