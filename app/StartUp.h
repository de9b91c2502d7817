// What the program does so that the window's first frame comes sooner.
#pragma once

#include <cstddef>
#include <thread>
#include <utility>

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
// bridge connects to the session bus. Call StartAhead() in main() before
// QApplication and Finish() once QApplication exists.
class TStartAhead {
public:
    TStartAhead() = default;
    // The environment is put back once, by whichever object holds the thread.
    TStartAhead(TStartAhead&& other) noexcept
        : FThread(std::move(other.FThread)), FBusAddressSet(std::exchange(other.FBusAddressSet, false))
    {
    }
    TStartAhead& operator=(TStartAhead&&) = delete;
    ~TStartAhead() { Finish(); }

    // Waits for the other core's work and puts the environment back.
    void Finish();

private:
    friend TStartAhead StartAhead();
    std::jthread FThread;
    bool FBusAddressSet = false;
};

TStartAhead StartAhead();

// Whether libdbus could find a session bus: an address in the environment,
// the user bus in the runtime folder, or dbus-launch, which its autolaunch
// runs to find or start one. Without any of these, asking for the bus forks
// a child only to learn that dbus-launch is missing, and the fork makes
// every page the window has written fault again on its next write (some
// 10 ms of the first frame).
bool SessionBusFindable();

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
