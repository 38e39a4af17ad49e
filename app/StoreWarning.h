#pragma once
/// Tells the player, once, that progress is not being saved: the settings store fell back to
/// memory or a write failed (a read-only or missing data folder, a full disk, a link in place
/// of the store). Said on standard error and on screen as a toast.
#include <ostream>

namespace tl {
class Engine;
}

namespace app {

class StoreWarning {
  public:
    StoreWarning(tl::Engine& engine, std::ostream& err) : m_engine(engine), m_err(err) {}
    /// Says so the first time the store reports a problem; nothing after that.
    void check();

  private:
    tl::Engine& m_engine;
    std::ostream& m_err;
    bool m_said = false;
};

} // namespace app
