#pragma once
/// The ears of the scene: spatial sources are panned and faded relative to this object's
/// position and right axis. The Audio system listens through the first enabled listener on an
/// active object (the loaded scene's objects in creation order, then the surviving ones); with
/// none, sounds are heard from the world origin facing +Z.
#include "engine/audio/Spatial.h"
#include "engine/scene/Component.h"

namespace tl {

class AudioListener : public Behaviour<AudioListener> {
  public:
    /// Where this listener hears from now.
    ListenerPose pose() const;
};

} // namespace tl
