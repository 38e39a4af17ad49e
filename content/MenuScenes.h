#pragma once
/// The menu and loading scenes, and the front end's shared overlays: the scene fader that lives
/// for the run and the quit dialog each page carries.
#include <string>

#include <glm/glm.hpp>

namespace tl {
class Scene;
class GameObject;
class Button;
class Text;
} // namespace tl

namespace content {

/// Sort orders of the front end's overlay canvases: above every page, the fader above all.
inline constexpr int kExitDialogSortOrder = 900;
inline constexpr int kFaderSortOrder = 1000;

/// "Menu": plays the menu music and passes on to the garage, or to the tutorial while it is
/// not done; its title, buttons and settings panel show only if that scene cannot be opened.
void buildMenuScene(tl::Scene& scene);
/// "Loading": the bar that fills before the scene `game::Loading::LevelToGO` opens, and a tip.
void buildLoadingScene(tl::Scene& scene);

/// An object "SceneFader" with its black full-screen overlay, clear at first. The first one of
/// a run stays for the run; a later copy removes itself, so every page may carry one.
void buildSceneFader(tl::Scene& scene);
/// An object "ExitPopUp" with the quit dialog the back key opens and closes.
void addExitPopUp(tl::Scene& scene);
/// A round sound on/off button showing the state of the run; `caption`, when given, reads
/// "Sound on" or "Sound off" with it.
tl::Button* addMuteButton(tl::Scene& scene, tl::GameObject* parent, const std::string& name,
                          glm::vec2 anchor, glm::vec2 position, float size,
                          tl::Text* caption = nullptr);

} // namespace content
