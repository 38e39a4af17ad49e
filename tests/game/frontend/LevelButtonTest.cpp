/*
 * Copies one fully equipped level button three times and checks what each copy shows after a
 * single frame, given how many levels are unlocked. ButtonRow does the building and gives every
 * copy its own level number and star count; the test stores the unlock value, runs the frame and
 * reads back stars, locks, numbers and colours.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/LevelButton.h"

namespace {

/// A button with its look, number, lock and three stars, copied as a map would lay out a row.
struct ButtonRow {
    ButtonRow() {
        tl::GameObject* original = world.object("Level");
        original->addComponent<tl::MeshRenderer>([](tl::MeshRenderer& r) {
            r.material = tl::Material::make({0.5f, 0.5f, 0.5f, 1});
        });
        game::LevelButton* b = original->addComponent<game::LevelButton>();
        for (int k = 0; k < 3; ++k)
            b->StarImages.emplace_back(world.object("Star", original));
        b->LockImg = world.object("Lock", original);
        b->LevelTex = world.object("Number", original)->addComponent<tl::TextMesh>();
        for (int level = 1; level <= 3; ++level) {
            // The parts are wired on the original only, so each copy depends on instantiate
            // redirecting those references to its own children.
            tl::GameObject* copy = world.engine.instantiate(*original);
            auto* button = copy->getComponent<game::LevelButton>();
            button->LevelNum = level;
            button->starsGot = 4 - level; // 3, 2, 1
            buttons.push_back(button);
        }
        world.engine.destroy(original);
    }
    testing_support::World world;
    // Plain pointers to components in world, valid only as long as the row exists.
    std::vector<game::LevelButton*> buttons;
};

int starsShown(const game::LevelButton& b) {
    int n = 0;
    for (const auto& star : b.StarImages)
        n += star->activeSelf() ? 1 : 0;
    return n;
}

TEST(LevelButton, OpenButtonsShowTheirOwnStarsAndLoseTheirLock) {
    ButtonRow row;
    // Stored before the frame runs, since the buttons take their look in it. The value 2 opens
    // levels 1 and 2 and leaves 3 locked.
    row.world.engine.prefs().setInt(game::keys::LevelsUnlocked, 2);
    row.world.frames(1);
    // std::tie makes a tuple of references, so these names stand for the buttons themselves, not
    // copies.
    const auto& [first, second, third] =
        std::tie(*row.buttons[0], *row.buttons[1], *row.buttons[2]);
    for (const game::LevelButton* b : row.buttons)
        EXPECT_EQ(b->StarImages[0]->parent(), &b->gameObject()); // copies point at their own parts
    EXPECT_EQ(starsShown(first), 3);
    EXPECT_EQ(starsShown(second), 2);
    EXPECT_EQ(starsShown(third), 0); // locked: no stars, whatever it holds
    EXPECT_FALSE(first.LockImg->activeSelf());
    EXPECT_TRUE(third.LockImg->activeSelf());
    EXPECT_EQ(second.LevelTex->text, "2");
    EXPECT_EQ(third.LevelTex->text, "3");
    const auto colour = [](const game::LevelButton& b) {
        return b.gameObject().getComponent<tl::MeshRenderer>()->material->color;
    };
    EXPECT_EQ(colour(first), glm::vec4(78.0f / 255.0f, 1, 0, 1));
    EXPECT_EQ(colour(third), glm::vec4(0.5f, 0.5f, 0.5f, 1)); // its shared look is untouched
}

} // namespace
