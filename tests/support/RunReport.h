#pragma once
// The report a headless run prints as its last line (--report), read the same way by every
// end-to-end test: a run whose components threw fails the test that reads its report.
#include <nlohmann/json.hpp>

#include "support/GameBinary.h"

namespace testing_support {

/// The last line of the run's output, parsed; null (and a failure) when it is not a JSON
/// object. Fails the running test when the report lists exceptions.
nlohmann::json reportOf(const GameRun& run);

/// The same from output text of the game's (standard output of an in-process run).
nlohmann::json reportOf(const std::string& out);

} // namespace testing_support
