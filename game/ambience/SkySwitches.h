#pragma once
/// Switches that follow the sky system: lights, particle emission and sounds fade in over
/// `fadeTime` seconds while their condition holds (day, night, or a weather type) and out
/// again when it stops; renderers show exactly while it holds. Each takes the engine's sky if
/// the scene left `sky` empty.
#include "engine/scene/Component.h"
#include "engine/sky/Sky.h"

namespace tl {
class Light;
class ParticleSystem;
class AudioSource;
class MeshRenderer;
} // namespace tl

namespace game {

/// What a switch listens for.
enum class SkyCondition { Day, Night, Weather };

/// Whether `condition` holds on `sky` now (`type` is read for Weather only).
bool skyConditionHolds(const tl::Sky& sky, SkyCondition condition, tl::SkyWeather type);

/// The fade position 0..1 moved by one frame of `dt` seconds towards 1 (holds) or 0; a
/// fadeTime of 0 or less jumps at once.
float stepSkyFade(float lerpTime, bool holds, float dt, float fadeTime);

namespace detail {

/// The shared fade of the light, particle and audio switches; Derived names the condition.
template <class Derived, class Target, SkyCondition Condition>
class SkyFadeSwitch : public tl::Behaviour<Derived> {
  public:
    tl::Sky* sky = nullptr;
    float fadeTime = 1.0f; ///< seconds from nothing to full, and back

    void start() override {
        if (!sky) sky = &this->engine().template system<tl::Sky>();
        m_target = this->gameObject().template getComponent<Target>();
        if (Target* t = m_target.get()) m_full = Derived::read(*t);
        if constexpr (Derived::kSilenceAtStart) {
            if (Target* t = m_target.get(); t && !holds()) Derived::write(*t, 0.0f);
        }
    }
    void update() override {
        Target* t = m_target.get();
        if (!t || !sky) return;
        m_lerpTime = stepSkyFade(m_lerpTime, holds(), this->engine().time().deltaTime(), fadeTime);
        Derived::write(*t, m_full * m_lerpTime);
    }
    void remapReferences(const tl::CloneMap&) override { m_target = {}; }

    float lerpTime() const { return m_lerpTime; }
    float fullValue() const { return m_full; }

  protected:
    bool holds() const {
        return skyConditionHolds(*sky, Condition, static_cast<const Derived*>(this)->weatherType());
    }

  private:
    tl::Ref<Target> m_target;
    float m_full = 0.0f;
    float m_lerpTime = 0.0f;
};

struct LightValue {
    static constexpr bool kSilenceAtStart = false;
    static float read(const tl::Light& l);
    static void write(tl::Light& l, float v);
};
struct ParticleValue {
    static constexpr bool kSilenceAtStart = false;
    static float read(const tl::ParticleSystem& p);
    static void write(tl::ParticleSystem& p, float v);
};
struct AudioValue {
    static constexpr bool kSilenceAtStart = true;
    static float read(const tl::AudioSource& a);
    static void write(tl::AudioSource& a, float v);
};

/// No weather type: the day and night switches.
struct NoType {
    tl::SkyWeather weatherType() const { return tl::SkyWeather::Custom; }
};
/// The weather switches' `type`.
struct WithType {
    tl::SkyWeather type = tl::SkyWeather::Clear;
    tl::SkyWeather weatherType() const { return type; }
};

template <class Derived, SkyCondition Condition>
class SkyRenderSwitch : public tl::Behaviour<Derived> {
  public:
    tl::Sky* sky = nullptr;
    void start() override {
        if (!sky) sky = &this->engine().template system<tl::Sky>();
        update();
    }
    void update() override;

  protected:
    bool holds() const {
        return skyConditionHolds(*sky, Condition, static_cast<const Derived*>(this)->weatherType());
    }
};

void showRenderer(tl::GameObject& object, bool show);

template <class Derived, SkyCondition Condition>
void SkyRenderSwitch<Derived, Condition>::update() {
    if (sky) showRenderer(this->gameObject(), holds());
}

} // namespace detail

// The light switches: the light's intensity between 0 and its starting intensity, the light
// enabled only while above 0.
class LightAtDay : public detail::SkyFadeSwitch<LightAtDay, tl::Light, SkyCondition::Day>,
                   public detail::NoType,
                   public detail::LightValue {};
class LightAtNight : public detail::SkyFadeSwitch<LightAtNight, tl::Light, SkyCondition::Night>,
                     public detail::NoType,
                     public detail::LightValue {};
class LightAtWeather
    : public detail::SkyFadeSwitch<LightAtWeather, tl::Light, SkyCondition::Weather>,
      public detail::WithType,
      public detail::LightValue {};

// The particle switches: the emission rate between 0 and its starting rate.
class ParticleAtDay
    : public detail::SkyFadeSwitch<ParticleAtDay, tl::ParticleSystem, SkyCondition::Day>,
      public detail::NoType,
      public detail::ParticleValue {};
class ParticleAtNight
    : public detail::SkyFadeSwitch<ParticleAtNight, tl::ParticleSystem, SkyCondition::Night>,
      public detail::NoType,
      public detail::ParticleValue {};
class ParticleAtWeather
    : public detail::SkyFadeSwitch<ParticleAtWeather, tl::ParticleSystem, SkyCondition::Weather>,
      public detail::WithType,
      public detail::ParticleValue {};

// The audio switches: the volume between 0 and its starting volume; silent at once when the
// condition does not hold at the start.
class AudioAtDay : public detail::SkyFadeSwitch<AudioAtDay, tl::AudioSource, SkyCondition::Day>,
                   public detail::NoType,
                   public detail::AudioValue {};
class AudioAtNight
    : public detail::SkyFadeSwitch<AudioAtNight, tl::AudioSource, SkyCondition::Night>,
      public detail::NoType,
      public detail::AudioValue {};
class AudioAtWeather
    : public detail::SkyFadeSwitch<AudioAtWeather, tl::AudioSource, SkyCondition::Weather>,
      public detail::WithType,
      public detail::AudioValue {};

// The renderer switches: the object's mesh renderer enabled exactly while the condition holds.
class RenderAtDay : public detail::SkyRenderSwitch<RenderAtDay, SkyCondition::Day>,
                    public detail::NoType {};
class RenderAtNight : public detail::SkyRenderSwitch<RenderAtNight, SkyCondition::Night>,
                      public detail::NoType {};
class RenderAtWeather : public detail::SkyRenderSwitch<RenderAtWeather, SkyCondition::Weather>,
                        public detail::WithType {};

} // namespace game
