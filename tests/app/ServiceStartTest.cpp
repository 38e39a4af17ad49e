// The start of a run with the services: the addresses from the command line and the settings
// file, and a headless run from an empty store through the welcome gift into the menu.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/ServiceOptions.h"
#include "engine/scene/Engine.h"
#include "game/services/ServiceConfig.h"
#include "game/services/ServiceSettings.h"
#include "support/GameBinary.h"

namespace {

// Tests the start of a run at two levels. The first test launches the game through the fixture's
// folder and judges it by its printed lines, then by stored values read back in further runs. The
// others call the command-line parser and the settings loader in-process, with settings files
// written into the same folder. The folder is declared before the reference to its path, because
// members are initialised in that order.
class ServiceStart : public ::testing::Test {
  protected:
    std::string run(const std::string& args) { return folder.run(args).out; }
    testing_support::TestFolder folder{"tracklight-services"};
    const std::filesystem::path& dir = folder.path();
};

TEST_F(ServiceStart, TheAutopilotAcceptsTheWelcomeGiftBeforeTheMenuOpens) {
    const std::string out = run("--headless --autopilot --seconds 10 --log");
    const std::size_t gift = out.find("I ------Give welcome gift");
    const std::size_t menu = out.find("I Scene loaded: Menu");
    // Both lines must be found before they are compared: npos is the largest size_t, so a missing
    // menu line would pass as coming after the gift.
    ASSERT_NE(gift, std::string::npos) << out;
    ASSERT_NE(menu, std::string::npos) << out;
    EXPECT_LT(gift, menu);
    EXPECT_NE(run("prefs get-int TotalMoney").find("1000"), std::string::npos);
    EXPECT_NE(run("prefs get-int SessionCount").find("1"), std::string::npos);
}

TEST_F(ServiceStart, AddressesComeFromTheSettingsFileAndTheCommandLineWins) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the options are applied.
    std::ofstream(dir / game::kServiceSettingsFile)
        << R"({"commonUrl": "https://a.example/allcomman.xml", "menuAdFolderUrl": "https://a.example/categoryxml",
              "privacyUrl": "https://a.example/privacy", "totalSeconds": 9})";
    // Only the common address is given twice, so it shows which source wins; the other values can
    // come only from the file.
    const app::ParseResult parsed = app::parseCommandLine(
        {"--headless", "--common-url", "http://127.0.0.1:9/c.xml", "--data-dir", dir.string()});
    ASSERT_EQ(parsed.error, "");
    tl::Engine engine;
    std::ostringstream err;
    app::applyServiceOptions(engine, parsed.options, err);
    const game::ServiceSettings& s = engine.system<game::ServiceConfig>().settings;
    EXPECT_EQ(s.commonUrl, "http://127.0.0.1:9/c.xml");
    EXPECT_EQ(s.menuAdFolderUrl, "https://a.example/categoryxml");
    EXPECT_EQ(s.privacyUrl, "https://a.example/privacy");
    EXPECT_DOUBLE_EQ(s.documentLimits.totalSeconds, 9.0);
    EXPECT_EQ(err.str(), "");
}

TEST_F(ServiceStart, FaultsOfTheSettingsAreNamed) {
    for (const char* bad : {"--common-url", "--menu-ad-url"}) {
        EXPECT_NE(app::parseCommandLine({bad, "file:///etc/passwd"}).error.find("http or https"),
                  std::string::npos);
        EXPECT_FALSE(app::parseCommandLine({bad}).error.empty());
    }
    const std::pair<const char*, const char*> files[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"commonUrl": 5})", "\"commonUrl\" must be a text"},
        {R"({"totalSeconds": -1})", "\"totalSeconds\" must be a number"},
        {R"({"comonUrl": "x"})", "unknown key \"comonUrl\""},
    };
    for (const auto& [text, fault] : files) {
        // Opening the file again truncates it, so each case replaces the one before.
        std::ofstream(dir / "s.json") << text;
        game::ServiceSettings settings;
        const auto faults = game::loadServiceSettings(dir / "s.json", settings);
        ASSERT_EQ(faults.size(), 1u) << text;
        EXPECT_NE(faults[0].find(fault), std::string::npos) << faults[0];
        // A refused value leaves the default in place: -1 seconds still reads as 15, and the
        // misspelt key does not reach commonUrl.
        EXPECT_EQ(settings.commonUrl, "");
        EXPECT_DOUBLE_EQ(settings.documentLimits.totalSeconds, 15.0);
    }
    game::ServiceSettings settings;
    EXPECT_TRUE(game::loadServiceSettings(dir / "absent.json", settings).empty())
        << "no file is no fault";
}

} // namespace
