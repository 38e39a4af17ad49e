// The log's error count and first errors, which the run report carries: every error line is
// counted, those the log no longer keeps included, and the first few stay as they were.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

TEST(Log, ErrorLinesAreCountedPastWhatIsKeptAndTheFirstFewStay) {
    tl::Log log;
    const std::size_t errors = log.capacity() + 10;
    for (std::size_t i = 0; i < errors; ++i) {
        log.info("fine");
        log.error("fault " + std::to_string(i));
    }
    EXPECT_EQ(log.errorCount(), errors);
    EXPECT_LE(log.lines().size(), log.capacity());
    ASSERT_EQ(log.firstErrors().size(), tl::Log::kKeptFirstErrors);
    EXPECT_EQ(log.firstErrors().front(), "fault 0");
    EXPECT_EQ(log.firstErrors().back(), "fault 4");
    log.clear();
    EXPECT_EQ(log.errorCount(), 0u);
    EXPECT_TRUE(log.firstErrors().empty());
}
