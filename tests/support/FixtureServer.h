#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: fixed answers per path, and the hostile
// ones a real server might give (silence, a trickle, an endless body without a length).
// Each connection gets one answer and is closed.
#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class FixtureServer {
  public:
    enum class Kind {
        Body,      // status, content type and body with a Content-Length
        Unbounded, // 200 with no length: `size` bytes of filler, then the connection closes
        Silent,    // reads the request, never answers
        Trickle,   // 200 with no length, `bytesPerSecond` bytes a second, for ever
    };
    struct Answer {
        Kind kind = Kind::Body;
        int status = 200;
        std::string contentType = "text/xml";
        std::string body;
        std::size_t size = 0;
        int bytesPerSecond = 10;

        static Answer text(std::string body, int status = 200, std::string type = "text/xml") {
            Answer a;
            a.status = status;
            a.contentType = std::move(type);
            a.body = std::move(body);
            return a;
        }
        static Answer silent() { return withKind(Kind::Silent); }
        static Answer trickle(int bytesPerSecond) {
            Answer a = withKind(Kind::Trickle);
            a.bytesPerSecond = bytesPerSecond;
            return a;
        }
        static Answer unbounded(std::size_t bytes) {
            Answer a = withKind(Kind::Unbounded);
            a.size = bytes;
            return a;
        }

      private:
        static Answer withKind(Kind kind) {
            Answer a;
            a.kind = kind;
            return a;
        }
    };

    FixtureServer();
    ~FixtureServer();
    FixtureServer(const FixtureServer&) = delete;
    FixtureServer& operator=(const FixtureServer&) = delete;

    void serve(const std::string& path, Answer answer);
    void serveText(const std::string& path, std::string body, int status = 200) {
        serve(path, Answer::text(std::move(body), status));
    }
    void serveBytes(const std::string& path, std::string bytes,
                    const std::string& type = "image/png") {
        serve(path, Answer::text(std::move(bytes), 200, type));
    }
    /// "http://127.0.0.1:<port><path>".
    std::string url(const std::string& path) const;
    /// Requests seen for the path so far.
    int hits(const std::string& path) const;

  private:
    void acceptLoop();
    void handle(int socket);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::map<std::string, Answer> m_answers;
    std::map<std::string, int> m_hits;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

/// A PNG picture of w × h pixels of one colour (made with stb_image_write).
std::string pngBytes(int w, int h);

} // namespace testing_support
