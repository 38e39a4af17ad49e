/*
 * Picks the JSON report out of a run's output and fails the running test when it is missing or
 * lists exceptions.
 */
#include "support/RunReport.h"

#include <gtest/gtest.h>

namespace testing_support {

nlohmann::json reportOf(const std::string& out) {
    std::string text = out;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    const std::size_t lineStart = text.rfind('\n');
    const std::string last = lineStart == std::string::npos ? text : text.substr(lineStart + 1);
    // With exceptions turned off, bad JSON comes back as a discarded value, which is not an object
    // and so takes the failure path below.
    nlohmann::json report = nlohmann::json::parse(last, nullptr, false);
    if (!report.is_object()) {
        ADD_FAILURE() << "no report as the last line of the run's output:\n" << out;
        return nullptr;
    }
    const nlohmann::json& thrown = report["exceptions"];
    EXPECT_TRUE(thrown.is_array() && thrown.empty()) << "components threw: " << thrown.dump();
    return report;
}

nlohmann::json reportOf(const GameRun& run) {
    return reportOf(run.out);
}

} // namespace testing_support
