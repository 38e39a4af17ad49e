/*
 * Turns a clip name into finished audio through one table that pairs each name with its generator,
 * target peak and loop flag. A request for a clip the bank does not hold yet starts a worker
 * thread and stores a clip backed by a shared future, so the caller may receive it before its
 * samples exist. The bank keeps a copy of each future, and its destructor waits on them all.
 */
#include "content/audio/SoundBank.h"

#include <stdexcept>

#include "content/audio/Generators.h"
#include "content/audio/Synth.h"

namespace content {

namespace {

// `loops` is only what clipLoops reports; makeClip does not read it, so the generator itself must
// return samples that join end to start.
struct ClipRecipe {
    std::string_view name;
    std::vector<float> (*make)();
    float peak; // headroom differs: music and loops sit under the effects played over them
    bool loops;
};

constexpr ClipRecipe kRecipes[] = {
    {clips::kEngineIdle, synth::engineIdleLoop, 0.7f, true},
    {clips::kEngineMoving, synth::engineMovingLoop, 0.8f, true},
    {clips::kEngineMovingRain, synth::engineMovingInRainLoop, 0.8f, true},
    {clips::kHorn, synth::horn, 0.9f, false},
    {clips::kBrake, synth::brakeSqueal, 0.8f, false},
    {clips::kCrash, synth::crash, 0.95f, false},
    {clips::kButtonClick, synth::buttonClick, 0.6f, false},
    {clips::kDoorOpen, synth::doorOpen, 0.8f, false},
    {clips::kDoorClose, synth::doorClose, 0.8f, false},
    {clips::kSiren, synth::crossingBell, 0.8f, false},
    {clips::kBrakeLegacy, synth::airBrakeRelease, 0.8f, false},
    {clips::kStopBeep, synth::stopBeep, 0.5f, false},
    {clips::kStopTone, synth::stopTone, 0.4f, true},
    {clips::kWheelClatter, synth::wheelClatter, 0.6f, false},
    {clips::kWind, synth::windLoop, 0.5f, true},
    {clips::kMenuMusic, synth::menuMusic, 0.7f, true},
    {clips::kGarageMusic, synth::garageMusic, 0.7f, true},
    {clips::kLevelCompleteMusic, synth::levelCompleteJingle, 0.8f, false},
    {clips::kLevelFailMusic, synth::levelFailJingle, 0.8f, false},
};

// Derived from the recipe table at compile time, so clipNames can return a span over static
// storage in the table's order.
constexpr std::array<std::string_view, std::size(kRecipes)> kNames = [] {
    std::array<std::string_view, std::size(kRecipes)> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = kRecipes[i].name;
    return names;
}();

const ClipRecipe& recipe(std::string_view name) {
    for (const ClipRecipe& r : kRecipes)
        if (r.name == name) return r;
    std::string known;
    for (const ClipRecipe& r : kRecipes)
        known += (known.empty() ? "" : ", ") + std::string(r.name);
    throw std::invalid_argument("no sound clip named \"" + std::string(name) +
                                "\" (known: " + known + ")");
}

} // namespace

std::span<const std::string_view> clipNames() {
    return kNames;
}

bool clipLoops(std::string_view name) {
    return recipe(name).loops;
}

tl::ClipPtr makeClip(std::string_view name) {
    const ClipRecipe& r = recipe(name);
    std::vector<float> samples = r.make();
    synth::normalise(samples, r.peak);
    return tl::makeMonoClip(std::string(r.name), std::move(samples), synth::kRate);
}

namespace {

/// Waits for a clip started on a worker thread.
class MadeOnWorker : public tl::AudioClip::Making {
  public:
    explicit MadeOnWorker(std::shared_future<tl::ClipPtr> made) : m_made(std::move(made)) {}
    tl::ClipPtr wait() override { return m_made.get(); }

  private:
    std::shared_future<tl::ClipPtr> m_made;
};

} // namespace

// Uses wait(), not get(), so an exception stored by a worker is not rethrown out of the
// destructor.
SoundBank::~SoundBank() {
    for (std::shared_future<tl::ClipPtr>& clip : m_making)
        clip.wait();
}

tl::ClipPtr SoundBank::get(std::string_view name) {
    const std::string_view one[] = {name};
    // Throws for an unknown name; otherwise the map holds it afterwards, so the find below cannot
    // miss.
    makeAhead(one);
    return m_clips.find(name)->second;
}

void SoundBank::makeAhead(std::span<const std::string_view> names) {
    for (std::string_view name : names)
        recipe(name); // every name known before any thread starts
    for (std::string_view name : names) {
        // Also skips a name repeated within one call, because its first occurrence is already in
        // the map.
        if (m_clips.contains(name)) continue;
        // The worker may still run after the caller's string is gone, so it captures this view
        // rather than `name`.
        const std::string_view known = recipe(name).name; // lives as long as the program
        std::shared_future<tl::ClipPtr> made =
            std::async(std::launch::async, [known] { return makeClip(known); }).share();
        // Must copy the future before the next statement moves it into the clip.
        m_making.push_back(made);
        m_clips.emplace(std::string(name),
                        std::make_shared<const tl::AudioClip>(
                            std::string(known), std::make_unique<MadeOnWorker>(std::move(made))));
    }
}

std::vector<tl::ClipPtr> clipsInOrder(SoundBank& bank, std::span<const std::string_view> order) {
    // Starts every clip first, so the get calls below only look them up.
    bank.makeAhead(order);
    std::vector<tl::ClipPtr> out;
    out.reserve(order.size());
    for (std::string_view name : order)
        out.push_back(bank.get(name));
    return out;
}

} // namespace content
