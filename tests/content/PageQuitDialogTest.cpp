// The back key opens the quit dialog over the garage and the map, and closes it again.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/GarageScene.h"
#include "content/MapScene.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/ExitPopUp.h"

namespace {

TEST(PageQuitDialog, TheBackKeyOpensAndClosesItOnTheGarageAndTheMap) {
    const struct {
        const char* scene;
        void (*build)(tl::Scene&);
    } pages[] = {
        {"TrainSelection", content::buildTrainSelectionScene},
        {"LevelSelection", content::buildLevelSelectionScene},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.scene);
        // A new World for each page keeps stored preferences, key states and loaded scenes of one
        // pass out of the next.
        testing_support::World w;
        w.engine.prefs().setString(game::keys::IsgameStarted, "true");
        w.engine.scenes().addScene(page.scene, page.build);
        w.engine.scenes().loadSceneNow(page.scene);
        w.frames(2);
        game::ExitPopUp* dialog = game::ExitPopUp::instance;
        ASSERT_NE(dialog, nullptr);
        // The instance pointer is static and outlives a World, so this makes sure it belongs to
        // the scene just loaded and not to the page before.
        ASSERT_EQ(&dialog->gameObject().scene(), &w.scene());
        // This object is what gets shown and hidden. It can be inspected while inactive because it
        // is reached through the dialog and not by a search.
        tl::GameObject* root = dialog->ExitInNoNet.get();
        EXPECT_FALSE(root->activeSelf());

        auto& input = w.engine.system<tl::Input>();
        input.pressKey(tl::Key::Back);
        w.frames(1);
        EXPECT_TRUE(root->activeSelf()) << "opened";
        // The key goes up for a frame so that the next pressKey counts as a new press.
        input.releaseKey(tl::Key::Back);
        w.frames(1);
        input.pressKey(tl::Key::Back);
        w.frames(1);
        EXPECT_FALSE(root->activeSelf()) << "closed";
        EXPECT_EQ(w.engine.scenes().active().name(), page.scene);
    }
}

} // namespace
