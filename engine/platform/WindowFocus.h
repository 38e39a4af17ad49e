#pragma once
/// Whether the player is with the game: a window that lost the keyboard focus or was minimised,
/// or an application sent to the background, is away. While away the game's time stands still
/// (the main loop does not step the engine, and the time away is not handed to the next frame)
/// and its sound is held silent; when the player comes back both go on where they were.
namespace tl {

class Engine;

class WindowFocus {
  public:
    explicit WindowFocus(Engine& engine) : m_engine(engine) {}

    void focusLost() { set(m_unfocused, true); }
    void focusGained() { set(m_unfocused, false); }
    void minimised() { set(m_hidden, true); }
    void restored() { set(m_hidden, false); }

    bool away() const { return m_unfocused || m_hidden; }
    /// Minimised or in the background: nothing to draw either.
    bool hidden() const { return m_hidden; }

  private:
    void set(bool& flag, bool value);

    Engine& m_engine;
    bool m_unfocused = false;
    bool m_hidden = false;
};

} // namespace tl
