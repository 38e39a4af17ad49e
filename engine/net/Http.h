#pragma once
/// HTTP GETs for untrusted servers, run on one worker thread and handed back to the main
/// thread: a request is started with Http::get(), the transfer runs on the worker, and the
/// result becomes visible (done() true) in the first frame after it ended, before the
/// components' update. A routine waits for it with `co_await tl::untilDone(request);`.
///
/// Every transfer is bounded (HttpLimits): a connect timeout, a total timeout, an abort when
/// the speed stays below a floor for a while, and a cap on the body enforced as the bytes
/// arrive, whether or not the server sent a length. Only http and https URLs are fetched, and
/// redirects may only lead to http or https.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/EngineSystem.h"
#include "engine/time/Routine.h"

namespace tl {

class Engine;

/// Bounds of one transfer. The game's defaults suit a phone on a slow network; tests shorten
/// them so that a silent or trickling server ends the transfer quickly.
struct HttpLimits {
    /// Seconds to open the connection.
    double connectSeconds = 5.0;
    /// Seconds for the whole transfer, connection included.
    double totalSeconds = 15.0;
    /// The transfer is aborted when fewer than this many bytes a second arrive ...
    long lowSpeedBytesPerSecond = 1024;
    /// ... for this many seconds in a row.
    long lowSpeedSeconds = 10;
    /// Largest body accepted, in bytes; a longer answer fails with an error.
    std::size_t maxBodyBytes = 1u << 20;
};

/// One GET. Its result fields are written on the main thread only, once, when done() turns
/// true; before that they are empty.
class HttpRequest {
  public:
    explicit HttpRequest(std::string url) : m_url(std::move(url)) {}

    const std::string& url() const { return m_url; }
    /// The transfer has ended and its result is in place.
    bool done() const { return m_done; }
    /// Why the GET failed ("" when the server answered with a 2xx status within the limits).
    const std::string& error() const { return m_error; }
    /// The HTTP status code (0 when no answer came).
    long status() const { return m_status; }
    /// The body received (empty after most errors).
    const std::string& body() const { return m_body; }

  private:
    friend class Http;
    std::string m_url;
    bool m_done = false;
    std::string m_error;
    long m_status = 0;
    std::string m_body;
};

class Http : public EngineSystem {
  public:
    explicit Http(Engine& engine);
    /// Aborts transfers still running and joins the worker.
    ~Http() override;
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// Starts a GET. A URL that is not http or https fails at once (done in the next frame)
    /// without touching the network.
    std::shared_ptr<HttpRequest> get(std::string url, const HttpLimits& limits);
    std::shared_ptr<HttpRequest> get(std::string url) { return get(std::move(url), limits); }

    /// Limits for get(url) without its own.
    HttpLimits limits;

    /// Whether the device reports a network: an interface other than the loopback that is up
    /// and running, unless a value was set with setNetworkAvailable (tests, an offline switch).
    bool networkAvailable() const;
    void setNetworkAvailable(std::optional<bool> available) { m_networkOverride = available; }

    /// Transfers started and not yet handed back.
    std::size_t pending() const { return m_pending; }

    /// Hands finished transfers to their requests.
    void beforeUpdate() override;
    /// Blocks until every transfer started has ended (each is bounded by its limits), so the
    /// next frame hands them all over. Headless runs call it before each frame: to them the
    /// network answers at once, however fast the machine steps, and a run stays reproducible.
    void waitForTransfers();

    /// Whether a URL names an http or https resource (the scheme, case-insensitive, then "://"
    /// and a host).
    static bool isHttpUrl(const std::string& url);

  private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
    /// Refused URLs with the reason, handed back in the next frame like any other result.
    std::vector<std::pair<std::shared_ptr<HttpRequest>, std::string>> m_refused;
    std::optional<bool> m_networkOverride;
    std::size_t m_pending = 0;
};

/// For `co_await tl::untilDone(request);` inside a routine: resumes in the frame the result
/// arrives.
inline detail::WaitAwaiter untilDone(std::shared_ptr<HttpRequest> request) {
    return waitUntil([request = std::move(request)] { return request->done(); });
}

} // namespace tl
