#include "content/models/TrackFeatureModels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/RouteFile.h"
#include "content/models/ModelKit.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace content::models {

namespace {

constexpr float kGround = -0.9f; // the land beside the line, under the rail head

const glm::vec3 kGalvanised = rgb(150, 154, 158);
const glm::vec3 kBlack = rgb(22, 22, 24);
const glm::vec3 kWhite = rgb(236, 236, 230);
const glm::vec3 kRed = rgb(200, 28, 22);

// A lamp lit: drawn in its own colour whatever the light, so it reads at any hour.
std::shared_ptr<tl::Material> litLamp(ModelLibrary& library, const std::string& key,
                                      glm::vec3 colour) {
    return library.material(key, [&] {
        auto m = tl::Material::make(glm::vec4(colour, 1.0f));
        m->unlit = true;
        m->emission = colour;
        return m;
    });
}

// A lamp's disc, white (a lit lamp's material gives its colour), its axis along x or z (0, 2).
tl::Mesh disc(float radius, int axis) {
    MeshPainter p;
    p.cylinder({0, 0, 0}, radius, 0.03f, axis, glm::vec3(1.0f), 16);
    return std::move(p.mesh());
}

// Post, head and dark lenses, facing the driver (-z). Origin at the rail head.
constexpr float kLensRadius = 0.14f;
constexpr float kLensZ = -0.24f;

tl::Mesh signalPostMesh() {
    MeshPainter p;
    const float top = kSignalArmHeight + 0.35f;
    p.box({0, kGround + 0.15f, 0}, {0.7f, 0.3f, 0.7f}, rgb(120, 118, 112)); // footing
    p.cylinder({0, (kGround + top) / 2.0f, 0}, 0.09f, top - kGround, 1, kGalvanised, 10);
    p.cylinder({0, top + 0.04f, 0}, 0.13f, 0.08f, 1, kBlack, 10); // cap
    // The head: a black board with a white border, a lens and a hood for each aspect.
    const float middle = (kSignalRedHeight + kSignalGreenHeight) / 2.0f;
    const float height = kSignalRedHeight - kSignalGreenHeight + 0.62f;
    p.box({0, middle, -0.12f}, {0.62f, height + 0.1f, 0.06f}, kWhite);
    p.box({0, middle, -0.16f}, {0.5f, height, 0.08f}, kBlack);
    const auto lens = [&](float y, glm::vec3 dark) {
        p.cylinder({0, y, kLensZ + 0.03f}, kLensRadius, 0.03f, 2, dark, 16);
        p.box({0, y + kLensRadius + 0.03f, kLensZ - 0.1f}, {0.34f, 0.04f, 0.22f}, kBlack); // hood
    };
    lens(kSignalRedHeight, rgb(60, 12, 10));
    lens(kSignalGreenHeight, rgb(10, 44, 22));
    // The arm's bracket.
    p.box({0, kSignalArmHeight, -0.14f}, {0.22f, 0.22f, 0.1f}, kBlack);
    return std::move(p.mesh());
}

// The semaphore arm along +x from its pivot: red with a white band, facing the driver.
tl::Mesh signalArmMesh() {
    MeshPainter p;
    const float length = 1.5f;
    p.box({length / 2.0f + 0.1f, 0, 0}, {length, 0.24f, 0.05f}, kRed);
    p.box({length - 0.25f, 0, 0}, {0.2f, 0.245f, 0.06f}, kWhite); // shows on both faces
    p.cylinder({0, 0, 0}, 0.08f, 0.12f, 2, kBlack, 10);           // the pivot boss
    return std::move(p.mesh());
}

// A barrier arm along +x from its pivot: red and white bands, a counterweight behind.
constexpr float kBarrierLength = 6.8f;

tl::Mesh barrierArmMesh() {
    MeshPainter p;
    const float band = 0.85f;
    for (int i = 0; i * band < kBarrierLength; ++i) {
        const float from = static_cast<float>(i) * band;
        const float to = std::min(kBarrierLength, from + band);
        p.box({(from + to) / 2.0f + 0.15f, 0, 0}, {to - from, 0.14f, 0.09f},
              i % 2 == 0 ? kRed : kWhite);
    }
    p.box({-0.35f, 0, 0}, {0.5f, 0.3f, 0.2f}, rgb(70, 72, 76)); // counterweight
    p.cylinder({0, 0, 0}, 0.09f, 0.34f, 2, kBlack, 10);         // pivot
    return std::move(p.mesh());
}

// One side of a crossing, in the crossing's frame for the left side (-x): the barrier's
// housing at its pivot and, just off the road, the mast with two warning lamps facing the road
// traffic coming towards the track and a cross above them. The right side is the same turned
// half round.
constexpr glm::vec3 kPivot{-kBarrierFromTrack, kBarrierPivotHeight,
                           -(kCrossingRoadHalfWidth + 0.6f)};
constexpr float kMastX = -kBarrierFromTrack - 1.2f;
constexpr float kLampHeight = 2.4f;
constexpr float kLampSpread = 0.42f; // each lamp this far from the mast, along the track
constexpr float kLampRadius = 0.13f;

tl::Mesh crossingSideMesh() {
    MeshPainter p;
    // Housing under the pivot.
    p.box({kPivot.x, (kGround + kPivot.y) / 2.0f, kPivot.z - 0.05f},
          {0.42f, kPivot.y - kGround, 0.36f}, kWhite);
    p.box({kPivot.x, kPivot.y + 0.02f, kPivot.z - 0.05f}, {0.46f, 0.06f, 0.4f}, kRed);
    // The mast.
    const float mastZ = kPivot.z - 0.2f;
    const float top = kLampHeight + 1.4f;
    p.cylinder({kMastX, (kGround + top) / 2.0f, mastZ}, 0.07f, top - kGround, 1, kGalvanised, 10);
    // The lamps' black board and their dark lenses, facing -x.
    p.box({kMastX - 0.06f, kLampHeight, mastZ}, {0.06f, 0.5f, 2.0f * kLampSpread + 0.5f}, kBlack);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 at{kMastX - 0.1f, kLampHeight, mastZ + side * kLampSpread};
        p.cylinder(at, kLampRadius, 0.03f, 0, rgb(64, 14, 10), 14);
        p.box(at + glm::vec3(-0.1f, kLampRadius + 0.03f, 0), {0.22f, 0.04f, 0.32f}, kBlack);
    }
    // The cross: two white boards with red edges, crossed over the lamps.
    for (float angle : {40.0f, -40.0f}) {
        const glm::mat4 t =
            glm::rotate(glm::translate(glm::mat4(1.0f), {kMastX - 0.1f, top - 0.35f, mastZ}),
                        glm::radians(angle), glm::vec3(1, 0, 0));
        p.add(tl::MeshBuilder::box({0.03f, 0.26f, 1.3f}), kRed, t);
        p.add(tl::MeshBuilder::box({0.03f, 0.18f, 1.22f}), kWhite,
              glm::translate(t, {-0.01f, 0, 0}));
    }
    return std::move(p.mesh());
}

} // namespace

SignalParts buildSignalModel(tl::Scene& s, tl::GameObject& post, bool leftSide) {
    ModelLibrary& library = ModelLibrary::of(s);
    attachMesh(s, &post, "SignalModel", library.mesh("SignalPost", signalPostMesh),
               library.painted());
    SignalParts parts;
    auto lamp = library.mesh("SignalLamp", [] { return disc(kLensRadius + 0.01f, 2); });
    const auto lit = [&](const char* name, float height, glm::vec3 colour) {
        tl::GameObject* o = attachMesh(s, &post, name, lamp,
                                       litLamp(library, std::string(name) + "Lit", colour), false);
        o->transform().setLocalPosition({0, height, kLensZ});
        o->setActive(false);
        return o;
    };
    parts.redLight = lit("RedLight", kSignalRedHeight, {1.0f, 0.12f, 0.06f});
    parts.greenLight = lit("GreenLight", kSignalGreenHeight, {0.2f, 1.0f, 0.4f});
    // The arm reaches away from the track: to the right on the right, to the left on the left.
    parts.arm =
        attachMesh(s, &post, "Gate", library.mesh("SignalArm", signalArmMesh), library.painted());
    parts.arm->transform().setLocalPosition({0, kSignalArmHeight, -0.22f});
    parts.arm->transform().setLocalEulerAngles({0, leftSide ? 180.0f : 0.0f, 0});
    return parts;
}

TracksAcross tracksAcross(const RouteDef& route, double at) {
    TracksAcross tracks;
    for (const AiTrainDef& train : route.traffic.aiTrains) {
        const AiTrackDef& t = train.track;
        if (t.kind != AiTrackDef::Kind::Beside || at < t.from || at > t.to) continue;
        const float side = static_cast<float>(t.side);
        if (side < 0.0f) tracks.left = std::max(tracks.left, -side);
        if (side > 0.0f) tracks.right = std::max(tracks.right, side);
    }
    return tracks;
}

CrossingParts buildCrossingModel(tl::Scene& s, tl::GameObject& crossing, TracksAcross tracks) {
    ModelLibrary& library = ModelLibrary::of(s);
    auto side = library.mesh("CrossingSide", crossingSideMesh);
    auto arm = library.mesh("BarrierArm", barrierArmMesh);
    auto lamp = library.mesh("WarningLamp", [] { return disc(kLampRadius + 0.01f, 0); });
    auto lit = litLamp(library, "WarningLampLit", {1.0f, 0.1f, 0.04f});
    CrossingParts parts;
    for (int i = 0; i < 2; ++i) {
        tl::GameObject* half = attachMesh(s, &crossing, "CrossingSide" + std::to_string(i + 1),
                                          side, library.painted());
        // Each side's frame stands on its outermost track's centre line.
        half->transform().setLocalPosition({i == 0 ? -tracks.left : tracks.right, 0, 0});
        half->transform().setLocalEulerAngles({0, i == 0 ? 0.0f : 180.0f, 0});
        // The arm's +x runs along the track (+z of this side) across the road.
        tl::GameObject* gate =
            attachMesh(s, half, i == 0 ? "Gate1" : "Gate2", arm, library.painted());
        gate->transform().setLocalPosition(kPivot);
        gate->transform().setLocalEulerAngles({0, -90.0f, 90.0f});
        (i == 0 ? parts.gate1 : parts.gate2) = gate;
        for (int k = 0; k < 2; ++k) {
            tl::GameObject* o = attachMesh(s, half, "WarningLamp", lamp, lit, false);
            o->transform().setLocalPosition(
                {kMastX - 0.13f, kLampHeight,
                 kPivot.z - 0.2f + (k == 0 ? -kLampSpread : kLampSpread)});
            o->setActive(false);
            (k == 0 ? parts.lampsA : parts.lampsB).push_back(o);
        }
    }
    return parts;
}

void buildCrossingRoad(tl::Scene& s, tl::GameObject& crossing, TracksAcross tracks,
                       const std::function<float(float x, float z)>& groundAt, bool snow) {
    // The road's centre line along the crossing's x, in its own frame: at the rail head over
    // the track, down to the land beyond the barriers.
    const glm::mat4 toWorld = crossing.transform().localToWorldMatrix();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const auto heightAt = [&](float d) {
        const glm::vec3 world = glm::vec3(toWorld * glm::vec4(d, 0, 0, 1));
        const float ground =
            (toLocal * glm::vec4(world.x, groundAt(world.x, world.z) + 0.06f, world.z, 1.0f)).y;
        const float beyond = d < 0.0f ? -d - tracks.left : d - tracks.right; // the outer track
        const float ramp = glm::clamp((9.0f - beyond) / 6.0f, 0.0f, 1.0f);
        return glm::mix(ground, 0.01f, ramp);
    };
    const auto line = [&](float from, float to) {
        std::vector<glm::vec3> points{{from, heightAt(from), 0}};
        for (float d = std::floor(from / 3.0f + 1.0f) * 3.0f; d < to - 0.01f; d += 3.0f)
            if (d > from + 0.01f) points.push_back({d, heightAt(d), 0});
        points.push_back({to, heightAt(to), 0});
        return points;
    };
    // Walking along +x, the profile's x runs towards the crossing's -z.
    const auto strip = [&](MeshPainter& p, float from, float to, float left, float right,
                           float lift, glm::vec3 colour) {
        const std::vector<glm::vec2> profile{{left, lift}, {right, lift}};
        p.add(tl::MeshBuilder::extrude(profile, line(from, to)), colour);
    };
    const float half = kCrossingRoadHalfWidth;
    // The surface in the level's one asphalt (the road cars find their way on it by that
    // material), the deck and the paint over it in one painted mesh.
    ModelLibrary& library = ModelLibrary::of(s);
    auto asphalt = library.material("Asphalt", [&] {
        return tl::Material::make(glm::vec4(snow ? rgb(150, 150, 156) : rgb(70, 72, 76), 1.0f));
    });
    MeshPainter surface;
    strip(surface, -60.0f, 60.0f, -half, half, 0.0f, glm::vec3(1.0f));
    attachMesh(s, &crossing, "CrossingRoad", surface.finish("CrossingRoad"), asphalt, false);

    const glm::vec3 paint = snow ? rgb(206, 206, 200) : rgb(230, 230, 222);
    MeshPainter p;
    // The deck over each track.
    std::vector<float> centres{0.0f};
    if (tracks.left > 0.0f) centres.push_back(-tracks.left);
    if (tracks.right > 0.0f) centres.push_back(tracks.right);
    for (float centre : centres)
        strip(p, centre - 2.4f, centre + 2.4f, -half, half, 0.008f, rgb(46, 46, 48));
    for (float sign : {-1.0f, 1.0f}) {
        // Distances out from the outermost track on this side, as the road's x.
        const float outer = sign < 0 ? tracks.left : tracks.right;
        const auto along = [&](float a, float b) {
            return sign < 0 ? std::pair{-b - outer, -a - outer} : std::pair{a + outer, b + outer};
        };
        // Edge lines, the dashed centre line and the stop line of the lane coming in.
        const auto [e0, e1] = along(3.2f, 60.0f - outer);
        strip(p, e0, e1, -half + 0.15f, -half + 0.3f, 0.02f, paint);
        strip(p, e0, e1, half - 0.3f, half - 0.15f, 0.02f, paint);
        for (float d = 11.5f; d + 2.5f + outer < 60.0f; d += 6.0f) {
            const auto [c0, c1] = along(d, d + 2.5f);
            strip(p, c0, c1, -0.07f, 0.07f, 0.02f, paint);
        }
        const auto [s0, s1] = along(9.8f, 10.2f);
        // The lane coming in towards the track from -x lies on its right: the profile's +x.
        if (sign < 0)
            strip(p, s0, s1, 0.0f, half - 0.15f, 0.02f, paint);
        else
            strip(p, s0, s1, -half + 0.15f, 0.0f, 0.02f, paint);
    }
    attachMesh(s, &crossing, "CrossingMarkings", p.finish("CrossingMarkings"), library.painted(),
               false);
}

} // namespace content::models
