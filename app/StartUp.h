// What the program does before its window exists, so that the window's
// first frame comes sooner.
#pragma once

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

// Reads the font configuration on another core while QApplication starts:
// fontconfig parses its whole configuration when the font list is first
// asked for, some 6 ms that the window's first text would wait for. Call
// it before QApplication and keep the thread until QApplication exists.
std::jthread ReadFontConfigAhead();
