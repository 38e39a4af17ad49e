// The tutorial run end to end with its helps: the autopilot closes each pausing help with its
// button, as a player would, and the level still completes.
#include <gtest/gtest.h>

#include <string>

#include "support/GameBinary.h"
#include "support/RunReport.h"

TEST(TutorialHelpsRun, TheHelpsShowAndTheTutorialStillCompletes) {
    const testing_support::TestFolder folder("tracklight-tutorial-helps");
    const testing_support::GameRun run =
        folder.run("--headless --scene Level0 --autopilot --log --report");
    testing_support::reportOf(run);
    const std::string& out = run.out;

    std::size_t at = 0;
    for (const char* line :
         {"I Help combo1", "I Help closed: Combo1Help", "I Help Swipe", "I Help Camera",
          "I Help HornXP", "I Help closed: HornXP", "I Help Brake", "I Help closed: BrakeHelp",
          "I Level Finished", "I Scene loaded: LevelComplete"}) {
        at = out.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n"
                                         << out.substr(0, 4000);
        ++at;
    }
}
