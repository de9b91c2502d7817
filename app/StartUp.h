// What the program does so that the window's first frame comes sooner.
#pragma once

#include <cstddef>
#include <thread>

// Whether a fork() while another thread allocates is safe. glibc's
// allocator takes its locks around a fork; the sanitizers' allocator does
// not, and a forked child that allocates can hang on a lock that another
// thread held.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kForkSafeAllocator = false;
#else
inline constexpr bool kForkSafeAllocator = true;
#endif

// Does on another core, while QApplication starts, two things the window
// would otherwise wait for: fontconfig parses its whole configuration when
// the font list is first asked for (some 6 ms), and the accessibility
// bridge connects to the session bus, which without a bus means forking a
// helper to look for one (some 6 ms more). Call it in main() before
// QApplication and keep the thread until QApplication exists.
std::jthread StartAhead();

// Heap for the window's construction, taken ahead in one call to the
// kernel: the controls and their first paint need some 300 fresh pages.
// The memory goes back to the allocator as free; the block at its top
// stays taken until destruction, so that the allocator keeps the rest
// rather than hand it back to the kernel.
class THeapAhead {
public:
    explicit THeapAhead(std::size_t bytes);
    ~THeapAhead();
    THeapAhead(const THeapAhead&) = delete;
    THeapAhead& operator=(const THeapAhead&) = delete;

private:
    void* FTop = nullptr;
};
