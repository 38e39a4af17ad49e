// Positional sound heard through the listener: pan by the listener's right axis, distance
// rolloff, the blend with 2D, and which listener is used.
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "EngineFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

using namespace audio_test;

namespace {

struct Scene3D {
    testing_support::World w;
    tl::Audio& audio = w.engine.system<tl::Audio>();
    tl::GameObject* ears = w.object("ears");
    tl::AudioListener* listener = ears->addComponent<tl::AudioListener>();

    tl::AudioSource* toneAt(const glm::vec3& position, float blend = 1.0f) {
        tl::GameObject* o = w.object("tone");
        o->transform().setPosition(position);
        tl::AudioSource* s = o->addComponent<tl::AudioSource>([&](tl::AudioSource& a) {
            a.setClip(constantClip(0.5f, kRate));
            a.setLoop(true);
            a.setSpatialBlend(blend);
        });
        s->play();
        return s;
    }
    /// Left and right gains of one rendered block (the clip holds 0.5 everywhere).
    std::pair<float, float> gains() {
        const Channels c = render(audio, 256);
        return {c.left.back() / 0.5f, c.right.back() / 0.5f};
    }
};

struct PanCase {
    glm::vec3 source;
    float listenerYaw; // degrees about +Y
    int louder;        // -1 left, 0 neither, +1 right
};

class Pan : public testing::TestWithParam<PanCase> {};

TEST_P(Pan, FollowsTheListenersRightAxisWithConstantPower) {
    const PanCase c = GetParam();
    Scene3D s;
    s.ears->transform().setEulerAngles({0.0f, c.listenerYaw, 0.0f});
    s.toneAt(c.source);
    const auto [left, right] = s.gains();
    if (c.louder > 0) {
        EXPECT_GT(right, left + 0.5f);
    } else if (c.louder < 0) {
        EXPECT_GT(left, right + 0.5f);
    } else {
        EXPECT_NEAR(left, right, 1e-4f);
    }
    // Every direction carries the power of a centred 2D source (1 in each ear).
    EXPECT_NEAR(left * left + right * right, 2.0f, 1e-3f);
}

// Yaw 90 turns the listener's forward (+Z) to +X, so its right hand points to −Z.
INSTANTIATE_TEST_SUITE_P(
    Directions, Pan,
    testing::Values(PanCase{{1, 0, 0}, 0.0f, +1}, PanCase{{-1, 0, 0}, 0.0f, -1},
                    PanCase{{0, 0, 1}, 0.0f, 0}, PanCase{{0, 0, -1}, 0.0f, 0},
                    PanCase{{1, 0, 0}, 180.0f, -1}, PanCase{{0, 0, 1}, 90.0f, -1},
                    PanCase{{1, 0, 0}, 90.0f, 0}, PanCase{{0.7f, 0, 0.7f}, 0.0f, +1},
                    PanCase{{0, 0, 0}, 0.0f, 0})); // at the ears: centred

TEST(Spatial, HardRightIsSilentOnTheLeftAndTheBlendMixesIn2D) {
    struct Case {
        float blend;
        float left, right;
    };
    // left = (1 − b) + b·√2·cos(π/2), right = (1 − b) + b·√2·sin(π/2)
    for (const Case c :
         {Case{1.0f, 0.0f, 1.41421f}, Case{0.5f, 0.5f, 1.20711f}, Case{0.0f, 1.0f, 1.0f}}) {
        Scene3D s;
        s.toneAt({1, 0, 0}, c.blend);
        const auto [left, right] = s.gains();
        EXPECT_NEAR(left, c.left, 1e-4f) << "blend " << c.blend;
        EXPECT_NEAR(right, c.right, 1e-4f) << "blend " << c.blend;
    }
}

struct DistanceCase {
    tl::Rolloff rolloff;
    float minDistance, maxDistance, distance;
    float gain;
};

class Distance : public testing::TestWithParam<DistanceCase> {};

TEST_P(Distance, AttenuatesByTheRolloff) {
    const DistanceCase c = GetParam();
    Scene3D s;
    tl::AudioSource* tone = s.toneAt({0, 0, c.distance});
    tone->setRolloff(c.rolloff);
    tone->setMinDistance(c.minDistance);
    tone->setMaxDistance(c.maxDistance);
    s.gains(); // the first block glides from the defaults
    EXPECT_NEAR(s.gains().first, c.gain, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Distance,
    testing::Values(DistanceCase{tl::Rolloff::Logarithmic, 1, 100, 0.5f, 1.0f},
                    DistanceCase{tl::Rolloff::Logarithmic, 1, 100, 2.0f, 0.5f},
                    DistanceCase{tl::Rolloff::Logarithmic, 1, 100, 4.0f, 0.25f},
                    DistanceCase{tl::Rolloff::Logarithmic, 2, 100, 8.0f, 0.25f},
                    DistanceCase{tl::Rolloff::Logarithmic, 1, 100, 400.0f, 0.01f}, // held past max
                    DistanceCase{tl::Rolloff::Linear, 1, 11, 0.5f, 1.0f},
                    DistanceCase{tl::Rolloff::Linear, 1, 11, 6.0f, 0.5f},
                    DistanceCase{tl::Rolloff::Linear, 1, 11, 11.0f, 0.0f},
                    DistanceCase{tl::Rolloff::Linear, 1, 11, 50.0f, 0.0f},
                    DistanceCase{tl::Rolloff::Linear, 5, 2, 6.0f, 0.0f})); // max below min

TEST(Spatial, TwoDimensionalSourcesIgnoreDistanceAndDirection) {
    Scene3D s;
    s.toneAt({300, 0, 0}, 0.0f);
    const auto [left, right] = s.gains();
    EXPECT_FLOAT_EQ(left, 1.0f);
    EXPECT_FLOAT_EQ(right, 1.0f);
}

TEST(Spatial, HearsThroughTheFirstEnabledListenerOnAnActiveObject) {
    Scene3D s;
    tl::GameObject* other = s.w.object("other ears");
    other->transform().setPosition({10, 0, 0});
    tl::AudioListener* second = other->addComponent<tl::AudioListener>();
    s.toneAt({5, 0, 0});
    auto louderOnTheRight = [&] {
        s.gains(); // a change of listener glides over one block
        const auto [left, right] = s.gains();
        return right > left;
    };
    EXPECT_EQ(s.audio.currentListener(), s.listener);
    EXPECT_TRUE(louderOnTheRight());

    s.listener->setEnabled(false);
    EXPECT_EQ(s.audio.currentListener(), second);
    EXPECT_FALSE(louderOnTheRight());

    other->setActive(false);
    EXPECT_EQ(s.audio.currentListener(), nullptr);
    EXPECT_TRUE(louderOnTheRight()); // none: heard from the origin facing +Z
}

} // namespace
