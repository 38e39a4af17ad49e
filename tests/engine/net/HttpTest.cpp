// The HTTP client against a local server: results arrive on the main thread, errors carry a
// reason, and the bounds hold against servers that misbehave.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "EngineFixture.h"
#include "engine/net/Http.h"
#include "support/FixtureServer.h"

namespace {

using testing_support::FixtureServer;

// Steps frames, letting real time pass, until the request is done (at most ~10 s).
void waitFor(testing_support::World& w, const std::shared_ptr<tl::HttpRequest>& r) {
    // 2500 rounds of 4 ms make the 10 s. The sleep gives the transfer real time and the frame
    // hands its result over, so both are needed. Running out of rounds is not reported here, which
    // is why callers check `done()` themselves.
    for (int i = 0; i < 2500 && !r->done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        w.frames(1);
    }
}

// Keeps the cases that must time out down to a second or two. The default cap, 1 << 20, is the
// 1048576 bytes that the error for an oversized body names.
tl::HttpLimits shortLimits(std::size_t maxBytes = 1u << 20) {
    tl::HttpLimits l;
    l.connectSeconds = 1;
    l.totalSeconds = 2;
    l.lowSpeedSeconds = 1;
    l.maxBodyBytes = maxBytes;
    return l;
}

TEST(Http, ABodyArrivesOnTheMainThreadInALaterFrame) {
    testing_support::World w;
    FixtureServer server;
    server.serveText("/doc.xml", "<a/>");
    tl::Http& http = w.engine.system<tl::Http>();
    auto r = http.get(server.url("/doc.xml"), shortLimits());
    // Time passes here without a frame, long enough for a local answer to come in, so a request
    // still not done shows that the frame makes the handover.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(r->done()) << "results are handed over by a frame, never by the worker";
    waitFor(w, r);
    ASSERT_TRUE(r->done());
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->body(), "<a/>");
    EXPECT_EQ(http.pending(), 0u);
}

TEST(Http, FailuresCarryAReason) {
    using A = FixtureServer::Answer;
    testing_support::World w;
    FixtureServer server;
    server.serveText("/missing", "gone", 404);
    server.serve("/silent", A::silent());
    server.serve("/trickle", A::trickle(10));
    server.serve("/endless", A::unbounded(50u << 20));
    server.serveText("/long", std::string(5000, 'x'));
    // Each URL is paired with text that its error must contain.
    const std::pair<std::string, std::string> cases[] = {
        {server.url("/missing"), "HTTP/1.1 404"},
        {server.url("/silent"), ""},
        {server.url("/trickle"), ""},
        {server.url("/endless"), "larger than 1048576 bytes"},
        {server.url("/long"), ""}, // checked below with a smaller cap
        {"file:///etc/passwd", "only http and https"},
        {"ftp://127.0.0.1/x", "only http and https"},
        {"", "no URL"},
    };
    tl::Http& http = w.engine.system<tl::Http>();
    for (const auto& [url, reason] : cases) {
        SCOPED_TRACE(url);
        // The 5000 byte body would fit under the usual cap of 1 MiB, so this URL alone gets a cap
        // of 1000 to make it fail.
        auto r = http.get(url, shortLimits(url.ends_with("/long") ? 1000 : 1u << 20));
        waitFor(w, r);
        ASSERT_TRUE(r->done());
        EXPECT_FALSE(r->error().empty());
        EXPECT_NE(r->error().find(reason), std::string::npos) << r->error();
        // A failed request exposes no body, even where the server sent one, such as the "gone"
        // that came with the 404.
        EXPECT_TRUE(r->body().empty());
    }
}

TEST(Http, TransfersRunSideBySide) {
    testing_support::World w;
    FixtureServer server;
    server.serve("/silent", FixtureServer::Answer::silent());
    server.serveText("/quick", "ok");
    tl::Http& http = w.engine.system<tl::Http>();
    auto slow = http.get(server.url("/silent"), shortLimits());
    auto quick = http.get(server.url("/quick"), shortLimits());
    waitFor(w, quick);
    EXPECT_EQ(quick->body(), "ok");
    // This holds only while the silent transfer is within its own limits of 1 to 2 s, which the
    // quick answer must beat.
    EXPECT_FALSE(slow->done()) << "a silent server holds up only its own transfer";
}

TEST(Http, UrlsOtherThanHttpAreRefused) {
    for (const char* url : {"http://a", "HTTPS://a.b/c?d"})
        EXPECT_TRUE(tl::Http::isHttpUrl(url)) << url;
    for (const char* url : {"", "http://", "http:///x", "javascript:alert(1)", "file:///x",
                            "http://a b", "httpx://a"})
        EXPECT_FALSE(tl::Http::isHttpUrl(url)) << url;
}

TEST(Http, AnEngineEndingMidTransferLeavesCleanly) {
    // The server is declared before the World so that it is still there, holding the transfer
    // open, when the engine goes.
    FixtureServer server;
    server.serve("/silent", FixtureServer::Answer::silent());
    auto w = std::make_unique<testing_support::World>();
    auto r = w->engine.system<tl::Http>().get(server.url("/silent"), shortLimits());
    w->frames(2);
    w.reset();
    // The request outlives the engine through its shared pointer. No frame is left to hand over a
    // result, so it stays not done.
    EXPECT_FALSE(r->done());
}

} // namespace
