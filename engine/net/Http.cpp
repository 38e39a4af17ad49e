/*
 * Fetches URLs over HTTP with libcurl on one background thread. A get() call either notes a
 * refusal on the caller's side or queues a Transfer for the worker, which drives its transfers
 * together through one multi handle. Each ending becomes a Result that waits until beforeUpdate()
 * copies it into the caller's request, so the worker never writes to an HttpRequest. The worker's
 * mutex guards the two queues and the stop flag, and it is released while libcurl transfers data.
 * libcurl is loaded at run time, and if that fails each queued transfer ends with the reason.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace tl {

namespace {

// libcurl, opened on the network's worker when the first transfer is asked for rather than
// linked: a start loads none of it nor the dozens of libraries it needs (a third of the
// dynamic loader's work before main).
struct Curl {
    std::string error; // why it cannot be used; empty once it can
    CURLcode (*globalInit)(long) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiWakeup)(CURLM*) = nullptr;
    CURLMcode (*multiCleanup)(CURLM*) = nullptr;
    CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
    CURLMcode (*multiPoll)(CURLM*, curl_waitfd[], unsigned, int, int*) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
};

constexpr const char* kCurlLibrary = "libcurl.so.4";

// Looks up one symbol and stores it in `fn`. Only the first missing name is kept in `error`, for
// example "libcurl.so.4 has no curl_multi_poll", so later lookups do not overwrite it.
template <class Fn> bool bind(void* library, const char* name, Fn& fn, std::string& error) {
    fn = reinterpret_cast<Fn>(dlsym(library, name));
    if (!fn && error.empty()) {
        error = kCurlLibrary;
        error += " has no ";
        error += name;
    }
    return fn != nullptr;
}

// Opened and started once for the process (curl_global_init is not thread-safe: it runs here,
// before any other call); never closed, as libcurl's own cleanup is not safe while other
// threads may still use it.
const Curl& curl() {
    // Initialisation of a function-local static runs once even if several threads arrive together,
    // and later calls return the same table or the same stored error.
    static const Curl loaded = [] {
        Curl c;
        void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            c.error =
                "the network library cannot be loaded: " + std::string(why ? why : kCurlLibrary);
            return c;
        }
        bind(library, "curl_global_init", c.globalInit, c.error);
        bind(library, "curl_multi_init", c.multiInit, c.error);
        bind(library, "curl_multi_wakeup", c.multiWakeup, c.error);
        bind(library, "curl_multi_cleanup", c.multiCleanup, c.error);
        bind(library, "curl_multi_add_handle", c.multiAddHandle, c.error);
        bind(library, "curl_multi_remove_handle", c.multiRemoveHandle, c.error);
        bind(library, "curl_multi_perform", c.multiPerform, c.error);
        bind(library, "curl_multi_info_read", c.multiInfoRead, c.error);
        bind(library, "curl_multi_poll", c.multiPoll, c.error);
        bind(library, "curl_easy_init", c.easyInit, c.error);
        bind(library, "curl_easy_setopt", c.easySetopt, c.error);
        bind(library, "curl_easy_getinfo", c.easyGetinfo, c.error);
        bind(library, "curl_easy_strerror", c.easyStrerror, c.error);
        bind(library, "curl_easy_cleanup", c.easyCleanup, c.error);
        // The emptiness test must come first: with a symbol missing, globalInit itself may be
        // null.
        if (c.error.empty() && c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            c.error = "the network library does not start";
        return c;
    }();
    return loaded;
}

// Carries an outcome to the main thread, either from the worker or from a URL refused in get().
// Status stays 0 when no transfer took place.
struct Result {
    std::shared_ptr<HttpRequest> request;
    std::string error;
    long status = 0;
    std::string body;
};

// One transfer, owned by the worker.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    std::string url;
    HttpLimits limits;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    // libcurl writes its message here while the handle lives, so the Transfer must outlive its
    // easy handle.
    char errorText[CURL_ERROR_SIZE] = {};
};

// Called by libcurl from inside multiPerform, on the worker, with `user` being the Transfer set as
// CURLOPT_WRITEDATA. With a cap of 1048576 and 1048000 bytes stored, a block of 1000 is refused
// whole, since 1049000 is over the cap.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked here because a server that sends no length is not held to CURLOPT_MAXFILESIZE.
    if (t->body.size() + bytes > t->limits.maxBodyBytes) {
        // Returning a count other than `bytes` makes libcurl abort with a general write error; the
        // flag lets finish() report the size limit instead.
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, bytes);
    return bytes;
}

// At least 1, because libcurl reads a timeout of 0 as "use the default" or "no limit". 5.0 gives
// 5000, while 0 and 0.0004 both give 1.
long toMilliseconds(double seconds) {
    return static_cast<long>(std::max(1.0, seconds * 1000.0));
}

} // namespace

struct Http::Worker {
    std::mutex mutex;
    std::condition_variable changed;                 // incoming or stopping, while unusable
    std::vector<std::unique_ptr<Transfer>> incoming; // guarded by mutex
    std::vector<Result> finished;                    // guarded by mutex
    bool stopping = false;                           // guarded by mutex
    const Curl* api = nullptr;                       // set with multi, on the worker
    CURLM* multi = nullptr;                          // guarded by mutex until set
    // Declared last so that the mutex, the queues and the flag are constructed before run() starts
    // using them.
    std::thread thread;

    Worker() : thread([this] { run(); }) {}
    // The flag is set before the wake, so the woken thread sees it. The multi handle is cleaned up
    // only after the join, when run() has removed its easy handles and no longer uses it.
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake();
        thread.join();
        if (multi) api->multiCleanup(multi);
    }

    // A null `multi` means the worker has not reached its loop, which reads the queue and the flag
    // before it first polls, or that it is waiting on `changed` in refuseAll(). libcurl remembers
    // a wakeup sent between two polls, so the next poll returns at once.
    void wake() {
        std::lock_guard lock(mutex);
        if (multi) api->multiWakeup(multi);
        changed.notify_one();
    }

    void submit(std::unique_ptr<Transfer> t) {
        {
            // The lock ends before wake(), which takes the same non-recursive mutex.
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(t));
        }
        wake();
    }

    // Needs a Transfer whose address stays fixed until its handle is cleaned up, since libcurl
    // keeps pointers to it and to its error buffer. Moving the owning unique_ptr is fine.
    void start(Transfer& t) {
        t.easy = api->easyInit();
        CURL* e = t.easy;
        // easySetopt is variadic and converts nothing, so each value must already have the exact
        // type its option expects, hence 1L rather than 1.
        const auto set = [&](CURLoption option, auto value) { api->easySetopt(e, option, value); };
        set(CURLOPT_URL, t.url.c_str());
        set(CURLOPT_NOSIGNAL, 1L); // no SIGALRM in a threaded client
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, 5L);
        set(CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(t.limits.connectSeconds));
        set(CURLOPT_TIMEOUT_MS, toMilliseconds(t.limits.totalSeconds));
        set(CURLOPT_LOW_SPEED_LIMIT, t.limits.lowSpeedBytesPerSecond);
        set(CURLOPT_LOW_SPEED_TIME, std::max(1L, t.limits.lowSpeedSeconds));
        // A declared length over the cap is refused before any byte of the body.
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.maxBodyBytes));
        set(CURLOPT_WRITEFUNCTION, &writeBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
        set(CURLOPT_ERRORBUFFER, static_cast<char*>(t.errorText));
        set(CURLOPT_PRIVATE, static_cast<void*>(&t));
        set(CURLOPT_USERAGENT, "Tracklight");
        api->multiAddHandle(multi, e);
    }

    // Must run before the easy handle is cleaned up, as it queries it for the status. The size
    // limit is tested first because an abort by writeBody also arrives as a failed code. A body is
    // passed on only for a 2xx status, while the status is kept in error cases too.
    Result finish(Transfer& t, CURLcode code) {
        Result r;
        r.request = t.request;
        api->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error =
                "the answer is larger than " + std::to_string(t.limits.maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            r.error =
                t.errorText[0] ? std::string(t.errorText) : std::string(api->easyStrerror(code));
        } else if (r.status < 200 || r.status >= 300) {
            r.error = "HTTP/1.1 " + std::to_string(r.status);
        } else {
            r.body = std::move(t.body);
        }
        return r;
    }

    // Without the library every transfer ends at once with the reason.
    void refuseAll(const std::string& why) {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stopping || !incoming.empty(); });
            // Stopping wins over queued transfers, which then get no result.
            if (stopping) return;
            for (auto& t : incoming)
                finished.push_back(Result{t->request, why, 0, {}});
            incoming.clear();
        }
    }

    void run() {
        const Curl& lib = curl();
        if (!lib.error.empty()) return refuseAll(lib.error);
        {
            // `api` is set under the same lock as `multi`, so a thread that sees a non-null
            // `multi` in wake() can rely on `api`.
            std::lock_guard lock(mutex);
            api = &lib;
            multi = lib.multiInit();
        }
        std::map<CURL*, std::unique_ptr<Transfer>> running;
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                // Taking the whole queue in one swap keeps the lock short, so get() on the main
                // thread does not wait for libcurl's work.
                fresh.swap(incoming);
            }
            for (auto& t : fresh) {
                start(*t);
                CURL* e = t->easy;
                running.emplace(e, std::move(t));
            }
            int active = 0;
            api->multiPerform(multi, &active);
            int left = 0;
            std::vector<Result> done;
            while (CURLMsg* msg = api->multiInfoRead(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = running.find(msg->easy_handle);
                if (it == running.end()) continue;
                // The result is read before the handle is removed, because removal invalidates
                // `msg`. The Transfer is erased last, after the handle pointing into it is gone.
                done.push_back(finish(*it->second, msg->data.result));
                api->multiRemoveHandle(multi, it->first);
                api->easyCleanup(it->first);
                running.erase(it);
            }
            if (!done.empty()) {
                std::lock_guard lock(mutex);
                for (Result& r : done)
                    finished.push_back(std::move(r));
            }
            // Sleeps until a socket is ready, wake() is called or 200 ms pass.
            api->multiPoll(multi, nullptr, 0, 200, nullptr);
        }
        for (auto& [easy, t] : running) {
            api->multiRemoveHandle(multi, easy);
            api->easyCleanup(easy);
        }
    }
};

Http::Http(Engine&) {}

// Defined here because destroying the unique_ptr needs the complete Worker type, which the header
// only declares.
Http::~Http() = default;

bool Http::isHttpUrl(const std::string& url) {
    std::string lower;
    for (std::size_t i = 0; i < url.size() && i < 8; ++i)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    std::size_t hostAt = 0;
    if (lower.rfind("http://", 0) == 0)
        hostAt = 7;
    else if (lower.rfind("https://", 0) == 0)
        hostAt = 8;
    else
        return false;
    if (hostAt >= url.size() || url[hostAt] == '/') return false;
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

std::shared_ptr<HttpRequest> Http::get(std::string url, const HttpLimits& requestLimits) {
    auto request = std::make_shared<HttpRequest>(url);
    // Counted for refused URLs too, since beforeUpdate() takes one off for each result of either
    // kind.
    ++m_pending;
    if (!isHttpUrl(url)) {
        m_refused.emplace_back(
            request, url.empty() ? "no URL" : "only http and https URLs are fetched: " + url);
        return request;
    }
    if (!m_worker) m_worker = std::make_unique<Worker>();
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->url = std::move(url);
    t->limits = requestLimits;
    m_worker->submit(std::move(t));
    return request;
}

void Http::beforeUpdate() {
    std::vector<Result> done;
    for (auto& [request, why] : m_refused)
        done.push_back(Result{request, std::move(why), 0, {}});
    m_refused.clear();
    if (m_worker) {
        // Held only while results are moved out; the requests are filled in afterwards without the
        // lock.
        std::lock_guard lock(m_worker->mutex);
        for (Result& r : m_worker->finished)
            done.push_back(std::move(r));
        m_worker->finished.clear();
    }
    for (Result& r : done) {
        HttpRequest& q = *r.request;
        q.m_error = std::move(r.error);
        q.m_status = r.status;
        q.m_body = std::move(r.body);
        q.m_done = true;
        if (m_pending > 0) --m_pending;
    }
}

void Http::waitForTransfers() {
    // Without a worker there can only be refusals, which the next beforeUpdate() delivers without
    // waiting.
    if (!m_worker) return;
    for (;;) {
        {
            std::lock_guard lock(m_worker->mutex);
            // With 3 pending and 1 refused, this returns once 2 transfers have finished.
            if (m_worker->finished.size() + m_refused.size() >= m_pending) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool Http::networkAvailable() const {
    if (m_networkOverride) return *m_networkOverride;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        // An entry without an address is passed over, and the loop ends at the first match.
        found = a->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

} // namespace tl
