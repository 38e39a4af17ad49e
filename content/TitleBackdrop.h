#pragma once
/// The start scene's backdrop: a train waiting at a station under the garage's lights, seen
/// from across the line. The title, the welcome gift and the loading overlay are drawn over it,
/// so a new player's first screen is the game's own world rather than a plain field.
namespace tl {
class Scene;
} // namespace tl

namespace content {

/// Builds the backdrop's world and its camera ("TitleCamera") into the scene. A train table
/// that cannot be read leaves the station without its train (and says so in the log).
void buildTitleBackdrop(tl::Scene& scene);

} // namespace content
