#pragma once
/// How long this process has been running, for start-up figures (`--profile`).

namespace app {

/// Milliseconds since the kernel started this process (fork time, from /proc/self/stat, so
/// the dynamic loader's work counts); resolution one clock tick (10 ms on most systems).
/// Negative when it cannot be known.
double millisecondsSinceProcessStart();

} // namespace app
