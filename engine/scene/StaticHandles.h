#pragma once
/// The statics a game keeps beside its objects: handles to its single components
/// (`SomePage::instance`) and values its scenes share (a mute flag, the scene to load next).
/// Each is kept here with its starting value. A handle clears itself when its component goes;
/// when the scenes of the last engine of the process end (the engine goes), every kept static
/// goes back to its starting value, so the next engine (the next test of the same process)
/// starts as a fresh game does, whatever ran before it.
#include <functional>
#include <vector>

namespace tl {

class StaticHandles {
  public:
    /// Keeps `value` with its present value as the one to go back to. Called once per static,
    /// at static initialisation, through KeptStatic beside the static's definition.
    template <class T> static void keep(T& value) {
        resets().push_back([&value, start = value] { value = start; });
    }
    /// Gives every kept static its starting value back (the engine calls it).
    static void resetAll();
    static std::size_t count() { return resets().size(); }

  private:
    static std::vector<std::function<void()>>& resets();
};

/// Keeps a static with StaticHandles where its component is defined:
/// `const tl::KeptStatic keptMute(Mute::mute);` in Mute.cpp.
struct KeptStatic {
    template <class T> explicit KeptStatic(T& value) { StaticHandles::keep(value); }
};

} // namespace tl
