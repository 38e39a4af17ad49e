#include <cstdlib> // defines __GLIBC__ on glibc
#include <iostream>
#include <string>
#include <vector>

#include "app/Run.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Blocks of 128 KiB and more (mesh arrays, sound clips, pictures) get pages of their own,
    // handed back when freed. Left to itself the allocator raises that bar after each such
    // block is freed and then carves the next ones out of its heaps, whose freed middles it
    // keeps: a drawn level held about 9 MB more at its peak.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::runMain(args, std::cout, std::cerr);
}
