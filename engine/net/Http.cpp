#include "engine/net/Http.h"

#include <curl/curl.h>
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

std::once_flag g_curlInit;

// curl_global_init is not thread-safe; the first Http of the process calls it, before its
// worker starts.
void initCurlOnce() {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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
    char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked here because a server that sends no length is not held to CURLOPT_MAXFILESIZE.
    if (t->body.size() + bytes > t->limits.maxBodyBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, bytes);
    return bytes;
}

long toMilliseconds(double seconds) {
    return static_cast<long>(std::max(1.0, seconds * 1000.0));
}

} // namespace

struct Http::Worker {
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming; // guarded by mutex
    std::vector<Result> finished;                    // guarded by mutex
    bool stopping = false;                           // guarded by mutex
    CURLM* multi = nullptr;
    std::thread thread;

    Worker() {
        initCurlOnce();
        multi = curl_multi_init();
        thread = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void submit(std::unique_ptr<Transfer> t) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(t));
        }
        curl_multi_wakeup(multi);
    }

    void start(Transfer& t) {
        t.easy = curl_easy_init();
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L); // no SIGALRM in a threaded client
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(t.limits.connectSeconds));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMilliseconds(t.limits.totalSeconds));
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, t.limits.lowSpeedBytesPerSecond);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, t.limits.lowSpeedSeconds));
        // A declared length over the cap is refused before any byte of the body.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(t.limits.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Tracklight");
        curl_multi_add_handle(multi, e);
    }

    Result finish(Transfer& t, CURLcode code) {
        Result r;
        r.request = t.request;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error =
                "the answer is larger than " + std::to_string(t.limits.maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            r.error =
                t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
        } else if (r.status < 200 || r.status >= 300) {
            r.error = "HTTP/1.1 " + std::to_string(r.status);
        } else {
            r.body = std::move(t.body);
        }
        return r;
    }

    void run() {
        std::map<CURL*, std::unique_ptr<Transfer>> running;
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                fresh.swap(incoming);
            }
            for (auto& t : fresh) {
                start(*t);
                CURL* e = t->easy;
                running.emplace(e, std::move(t));
            }
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            std::vector<Result> done;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = running.find(msg->easy_handle);
                if (it == running.end()) continue;
                done.push_back(finish(*it->second, msg->data.result));
                curl_multi_remove_handle(multi, it->first);
                curl_easy_cleanup(it->first);
                running.erase(it);
            }
            if (!done.empty()) {
                std::lock_guard lock(mutex);
                for (Result& r : done)
                    finished.push_back(std::move(r));
            }
            curl_multi_poll(multi, nullptr, 0, 200, nullptr);
        }
        for (auto& [easy, t] : running) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
    }
};

Http::Http(Engine&) {}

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
    if (!m_worker) return;
    for (;;) {
        {
            std::lock_guard lock(m_worker->mutex);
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
        found = a->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

} // namespace tl
