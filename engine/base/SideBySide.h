#pragma once
/// Doing many independent pieces of work at once (a model's meshes, a level's packed meshes):
/// each on one of a few worker threads, the calling thread among them.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <future>
#include <thread>
#include <type_traits>
#include <vector>

namespace tl {

/// The most threads the pieces are done on (the calling thread among them).
inline constexpr std::size_t kMaxSideBySideWorkers = 8;

/// work(i) for every i in [0, count), side by side on up to kMaxSideBySideWorkers threads.
/// `work` is called from several threads at once, so it must change nothing shared but what
/// piece i owns. A piece that throws throws here, once every piece is done.
template <class Work> void doSideBySide(std::size_t count, const Work& work) {
    const std::size_t workers = std::min<std::size_t>(
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxSideBySideWorkers),
        std::max<std::size_t>(count, 1));
    const auto doEvery = [&](std::size_t first) {
        for (std::size_t i = first; i < count; i += workers)
            work(i);
    };
    std::vector<std::future<void>> doing;
    for (std::size_t w = 1; w < workers; ++w)
        doing.push_back(std::async(std::launch::async, doEvery, w));
    std::exception_ptr failed;
    try {
        doEvery(0);
    } catch (...) {
        failed = std::current_exception();
    }
    for (std::future<void>& f : doing) {
        try {
            f.get();
        } catch (...) {
            if (!failed) failed = std::current_exception();
        }
    }
    if (failed) std::rethrow_exception(failed);
}

/// make(i) for every i in [0, count), side by side as doSideBySide; the results in the order
/// of i.
template <class Piece, class Make>
std::vector<Piece> makeSideBySide(std::size_t count, const Make& make) {
    static_assert(!std::is_same_v<Piece, bool>, "a vector<bool> cannot be written side by side");
    std::vector<Piece> made(count);
    doSideBySide(count, [&](std::size_t i) { made[i] = make(i); });
    return made;
}

} // namespace tl
