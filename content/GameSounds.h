#pragma once
/// The sound players of the game's scenes: the persistent background sound manager and the
/// train's engine sound, with clips from the synthesised sound bank.
#include "content/audio/SoundBank.h"
#include "engine/scene/EngineSystem.h"

namespace tl {
class Engine;
class Scene;
class GameObject;
} // namespace tl

namespace content {

/// The engine's one sound bank, so every scene of a run shares the clips it has made.
class SoundLibrary : public tl::EngineSystem {
  public:
    explicit SoundLibrary(tl::Engine&) {}
    SoundBank bank;
};

/// An object "BGSoundManager" with its music and effects sources and clip tables. The first one
/// of a run stays for the run; any later one removes itself when it starts, so every scene that
/// needs the manager can carry one.
/// With `startWithMenuMusic` the first manager of a run opens on the menu music; a level's copy
/// starts silent, so a level entered straight from the command line plays no menu music.
void buildSoundManager(tl::Scene& scene, bool startWithMenuMusic = true);

/// The train's engine sound on its locomotive: the idle loop (playing from the start), the moving
/// loop and the rain clip, driven by TrainSound.
void addTrainSound(tl::Scene& scene, tl::GameObject& locomotive);
/// On a train's root: the stop-guidance tones, and the wheels' clatter and the wind, all heard
/// in the cab as around it (not positional).
void addRunningSounds(tl::Scene& scene, tl::GameObject& trainRoot);

} // namespace content
