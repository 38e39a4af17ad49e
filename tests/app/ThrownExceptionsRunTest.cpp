// What components throw reaches the run's report through the program's own start (in-process,
// with a tiny scene of the test's own): the types that threw with their counts and first
// messages, and the error lines; the report check every end-to-end test uses fails on it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/Run.h"
#include "engine/scene/Engine.h"
#include "support/GameBinary.h"
#include "support/RunReport.h"

namespace {

struct WheelThatComesOff : tl::Behaviour<WheelThatComesOff> {
    void update() override { throw std::runtime_error("the wheel came off"); }
};
struct SoundWheel : tl::Behaviour<SoundWheel> {
    void update() override {}
};

// Runs the program headless for one second in `scene`, its log file and store in a folder of
// its own; the program's standard output.
std::string runScene(const std::string& scene) {
    const testing_support::TestFolder folder("tracklight-thrown");
    const char* before = std::getenv("XDG_STATE_HOME");
    const std::optional<std::string> kept =
        before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("XDG_STATE_HOME", (folder.path() / "state").c_str(), 1);
    std::ostringstream out, err;
    const int code =
        app::runMain({"--headless", "--scene", scene, "--seconds", "1", "--report", "--data-dir",
                      folder.path().string()},
                     out, err, [](tl::SceneManager& scenes) {
                         scenes.addScene("Faulty", [](tl::Scene& s) {
                             s.createObject("Wheel")->addComponent<WheelThatComesOff>();
                         });
                         scenes.addScene("Sound", [](tl::Scene& s) {
                             s.createObject("Wheel")->addComponent<SoundWheel>();
                         });
                     });
    if (kept)
        ::setenv("XDG_STATE_HOME", kept->c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(code, 0) << err.str();
    return out.str();
}

TEST(ThrownExceptionsRun, AComponentThatThrowsEveryFrameIsReportedAndFailsTheReportCheck) {
    static std::string out; // read inside the failure check, which takes no locals
    out = runScene("Faulty");
    EXPECT_NONFATAL_FAILURE(testing_support::reportOf(out), "components threw");
    const nlohmann::json report = nlohmann::json::parse(out.substr(out.rfind("\n{") + 1));
    ASSERT_EQ(report["exceptions"].size(), 1u) << report.dump();
    const nlohmann::json& thrown = report["exceptions"][0];
    EXPECT_TRUE(thrown["type"].get<std::string>().ends_with("WheelThatComesOff")) << thrown;
    EXPECT_EQ(thrown["count"], 60) << "every frame of the second";
    EXPECT_EQ(thrown["first"], "the wheel came off");
    EXPECT_GE(report["errors"]["count"].get<int>(), 60);
    ASSERT_FALSE(report["errors"]["first"].empty());
    EXPECT_NE(
        report["errors"]["first"][0].get<std::string>().find(
            "Exception in update of (anonymous namespace)::WheelThatComesOff: the wheel came off"),
        std::string::npos)
        << report["errors"];
}

TEST(ThrownExceptionsRun, ARunWithoutFaultsReportsNoExceptionsAndNoErrorLines) {
    const nlohmann::json report = testing_support::reportOf(runScene("Sound"));
    EXPECT_EQ(report["exceptions"], nlohmann::json::array());
    EXPECT_EQ(report["errors"]["count"], 0) << report["errors"];
}

} // namespace
