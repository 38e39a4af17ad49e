#pragma once
/// The process's memory, where the allocator allows a say in it.

namespace tl {

/// Hands the pages of freed blocks back to the system (every thread's heap, not only its top):
/// for after a build that made and freed much on worker threads. Nothing where the allocator
/// offers no such call.
void releaseFreedMemory();

} // namespace tl
