#pragma once
/// Making many independent pieces of a model at once: each on whichever of a few worker
/// threads takes it, the results in the order they were asked for.
#include <algorithm>
#include <cstddef>
#include <future>
#include <thread>
#include <vector>

namespace content::models {

/// The most threads a model's pieces are made on (the calling thread among them).
inline constexpr std::size_t kMaxModelWorkers = 8;

/// make(i) for every i in [0, count), side by side on up to kMaxModelWorkers threads, the
/// calling thread one of them; the results in the order of i. `make` is called from several
/// threads at once, so it must touch nothing shared that it changes. A piece that throws
/// throws here, once every piece is done.
template <class Piece, class Make>
std::vector<Piece> makeSideBySide(std::size_t count, const Make& make) {
    std::vector<Piece> made(count);
    const std::size_t workers = std::min<std::size_t>(
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxModelWorkers),
        std::max<std::size_t>(count, 1));
    const auto makeEvery = [&](std::size_t first) {
        for (std::size_t i = first; i < count; i += workers)
            made[i] = make(i);
    };
    std::vector<std::future<void>> making;
    for (std::size_t w = 1; w < workers; ++w)
        making.push_back(std::async(std::launch::async, makeEvery, w));
    std::exception_ptr failed;
    try {
        makeEvery(0);
    } catch (...) {
        failed = std::current_exception();
    }
    for (std::future<void>& f : making) {
        try {
            f.get();
        } catch (...) {
            if (!failed) failed = std::current_exception();
        }
    }
    if (failed) std::rethrow_exception(failed);
    return made;
}

} // namespace content::models
