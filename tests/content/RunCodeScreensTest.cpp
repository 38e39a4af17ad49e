// The result screens hand out the finished run's code through the clipboard, and the map plays
// a pasted one (or says why not).
#include <gtest/gtest.h>

#include "content/BuildList.h"
#include "engine/platform/Clipboard.h"
#include "engine/replay/RunCode.h"
#include "engine/scene/Engine.h"
#include "game/frontend/RunCodePanel.h"
#include "game/frontend/RunCodePaste.h"
#include "game/level/BestRuns.h"

namespace {

// Builds a small finished run. Its version and checksum equal the ones the test gives to BestRuns,
// so the scene name is what can make it unplayable.
tl::Recording levelRun(const char* scene) {
    tl::Recording r;
    r.gameVersion = "v1";
    r.contentChecksum = "c1";
    r.scene = scene;
    r.frames = 2;
    r.frameTimes = {{0, 1.0 / 60.0}};
    r.result = tl::RecordedResult{"completed", 3, 80, 0.03};
    return r;
}

} // namespace

TEST(RunCodeScreens, TheResultScreenCopiesTheRunsCodeAndTheMapPlaysAPastedOne) {
    tl::Engine engine;
    content::registerScenes(engine.scenes());
    game::BestRuns& runs = engine.system<game::BestRuns>();
    runs.gameVersion = "v1";
    runs.contentChecksum = "c1";
    // Set before the result screen loads, because a result screen without a run has no code panel.
    runs.lastRun = levelRun("Level1");
    std::string launched;
    // Notes the code it is handed and reports success, so the test can see what would be played
    // without starting a replay.
    runs.launchReplay = [&](const std::string& code, std::string&) {
        launched = code;
        return true;
    };

    ASSERT_TRUE(engine.scenes().loadSceneNow("LevelComplete"));
    engine.step(1.0 / 60.0);
    game::RunCodePanel* panel = engine.findObjectOfType<game::RunCodePanel>();
    ASSERT_NE(panel, nullptr);
    panel->CopyCode();
    // Kept as a copy, since the clipboard is overwritten for each case below.
    const std::string code = engine.system<tl::Clipboard>().text();
    EXPECT_EQ(code, tl::encodeRunCode(*runs.lastRun));

    ASSERT_TRUE(engine.scenes().loadSceneNow("LevelSelection"));
    engine.step(1.0 / 60.0);
    game::RunCodePaste* paste = engine.findObjectOfType<game::RunCodePaste>();
    ASSERT_NE(paste, nullptr);
    // The cases go from an empty clipboard to the full code. The cut one loses its last 10
    // characters, so it begins like a real code but is incomplete. The Level77 one is encoded
    // properly and fails only because the game has no such scene.
    const struct {
        std::string clipboard;
        const char* says;
    } cases[] = {
        {"", "Copy a run code first"},
        {"hello", "Not played: the run code is not a Tracklight run code"},
        {code.substr(0, code.size() - 10), "Not played: the run code"},
        {tl::encodeRunCode(levelRun("Level77")), "Level77, a level this game does not have"},
        {code, "Replay of Level1 opened"},
    };
    for (const auto& c : cases) {
        // Emptied first, so that a code from an earlier case cannot pass for a launch in this one.
        launched.clear();
        engine.system<tl::Clipboard>().setText(c.clipboard);
        paste->PasteCode();
        EXPECT_NE(paste->said().find(c.says), std::string::npos) << paste->said();
        // Only the intact code may reach launchReplay. For the refused ones the string must still
        // be empty, whatever the message says.
        EXPECT_EQ(launched, c.clipboard == code ? code : "") << c.says;
    }
}

// lastRun is left unset here, and the screen must then come up without the panel instead of
// offering an empty code.
TEST(RunCodeScreens, AResultScreenWithoutARunShowsNoCode) {
    tl::Engine engine;
    content::registerScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().loadSceneNow("LevelFail"));
    engine.step(1.0 / 60.0);
    EXPECT_EQ(engine.findObjectOfType<game::RunCodePanel>(), nullptr);
}
