#pragma once
/// The settings page of a scene (game/frontend/SettingsPage.h) and the buttons that open it.
#include <string>

#include <glm/glm.hpp>

namespace tl {
class Scene;
class GameObject;
class Button;
} // namespace tl

namespace game {
class SettingsPage;
}

namespace content {

/// Sort order of the settings page's canvas: over the page and its pop-ups, under the quit
/// dialog.
inline constexpr int kSettingsSortOrder = 850;

/// Builds the page, hidden, on a canvas of its own in `scene`.
game::SettingsPage& addSettingsPage(tl::Scene& scene);
/// A button that opens `page`, its caption ("Settings" or "SETTINGS") written like the other
/// buttons of its page.
tl::Button* settingsButton(tl::Scene& scene, tl::GameObject* parent, const std::string& name,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           const std::string& caption, game::SettingsPage& page);

} // namespace content
