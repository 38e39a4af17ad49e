/*
 * Serves canned HTTP answers on the loopback address, so that client code can be tested against
 * good, slow, endless and silent responses. One thread accepts connections and starts a further
 * thread for each, which reads the request head, looks its path up and plays the answer found. The
 * answer and hit maps are shared between the test's thread and the connection threads under one
 * mutex. An atomic stop flag ends the loops, which look at it between short waits, and the
 * destructor then joins the threads.
 */
#include "support/FixtureServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include <stb/stb_image_write.h>

namespace testing_support {

namespace {

// A single send may take only part of the data, so this loops until the rest has gone.
// MSG_NOSIGNAL turns a write to a client that has hung up into a false return instead of a SIGPIPE
// that would end the test process.
bool sendAll(int socket, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(socket, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool sendAll(int socket, const std::string& text) {
    return sendAll(socket, text.data(), text.size());
}

} // namespace

FixtureServer::FixtureServer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0) throw std::runtime_error("no socket");
    int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so servers running side by side do not collide;
    // getsockname below reads back which one it was.
    addr.sin_port = 0;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listener, 128) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Started last, because the loop uses the listener as soon as it runs.
    m_acceptor = std::thread([this] { acceptLoop(); });
}

FixtureServer::~FixtureServer() {
    m_stopping = true;
    // The acceptor goes first: it is the thread that appends to m_connections, so the list can be
    // walked only once it has ended.
    m_acceptor.join();
    for (std::thread& t : m_connections)
        t.join();
    ::close(m_listener);
}

void FixtureServer::serve(const std::string& path, Answer answer) {
    std::lock_guard lock(m_mutex);
    m_answers[path] = std::move(answer);
}

std::string FixtureServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int FixtureServer::hits(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_hits.find(path);
    return it == m_hits.end() ? 0 : it->second;
}

void FixtureServer::acceptLoop() {
    while (!m_stopping) {
        pollfd p{m_listener, POLLIN, 0};
        // The 50 ms limit brings the loop back to the stop flag even when nobody connects.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int socket = ::accept(m_listener, nullptr, nullptr);
        if (socket < 0) continue;
        m_connections.emplace_back([this, socket] {
            handle(socket);
            ::close(socket);
        });
    }
}

void FixtureServer::handle(int socket) {
    // The request head, read until its blank line (or the server stops).
    std::string head;
    char buffer[2048];
    // The head may arrive in several pieces, so the blank line is searched for in all that has
    // been gathered; the size limit ends the reading for a client that never sends one.
    while (!m_stopping && head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        pollfd p{socket, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    // The path lies between the first two spaces: in "GET /a.xml HTTP/1.1" they are at 3 and 10,
    // which gives the 6 characters "/a.xml".
    const std::size_t pathStart = head.find(' ');
    const std::size_t pathEnd = head.find(' ', pathStart + 1);
    if (pathStart == std::string::npos || pathEnd == std::string::npos) return;
    const std::string path = head.substr(pathStart + 1, pathEnd - pathStart - 1);
    Answer answer;
    {
        // The answer is copied out under the lock and sent after it is released, since a silent or
        // trickling one can last until the server stops and would block serve and hits. Paths
        // without an answer are counted too.
        std::lock_guard lock(m_mutex);
        ++m_hits[path];
        auto it = m_answers.find(path);
        if (it == m_answers.end())
            answer = Answer::text("not here", 404, "text/plain");
        else
            answer = it->second;
    }
    switch (answer.kind) {
    case Kind::Body:
        sendAll(socket, "HTTP/1.1 " + std::to_string(answer.status) +
                            " X\r\nContent-Type: " + answer.contentType +
                            "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                            "\r\nConnection: close\r\n\r\n" + answer.body);
        break;
    case Kind::Unbounded: {
        if (!sendAll(socket,
                     "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n"))
            return;
        const std::string chunk(64 * 1024, 'x');
        // The last chunk is cut to what remains: a size of 100000 goes out as 65536 and then 34464
        // bytes.
        for (std::size_t sent = 0; sent < answer.size && !m_stopping; sent += chunk.size())
            if (!sendAll(socket, chunk.data(), std::min(chunk.size(), answer.size - sent))) return;
        break;
    }
    case Kind::Silent:
        // Whatever the client still sends is read and dropped; the connection ends when the client
        // closes it or the server stops.
        while (!m_stopping) {
            pollfd p{socket, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0 && ::recv(socket, buffer, sizeof buffer, 0) <= 0) return;
        }
        break;
    case Kind::Trickle: {
        if (!sendAll(
                socket,
                "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n<GameData>"))
            return;
        // 10 bytes a second gives a gap of 100 ms. A rate of zero or less counts as 1, which
        // avoids dividing by zero, and one above 1000 rounds down to no gap.
        const auto gap = std::chrono::milliseconds(1000 / std::max(1, answer.bytesPerSecond));
        while (!m_stopping) {
            std::this_thread::sleep_for(gap);
            if (!sendAll(socket, " ")) return;
        }
        break;
    }
    }
}

std::string pngBytes(int w, int h) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 4), 200);
    std::string out;
    // The writer takes a plain function pointer, so the lambda captures nothing and reaches the
    // string through the context argument.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &out, w, h, 4, pixels.data(), w * 4);
    return out;
}

} // namespace testing_support
