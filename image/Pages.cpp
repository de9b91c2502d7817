/*
 * Asks the kernel to fault in a byte range for writing with one madvise call, the start rounded
 * down to a page; without MADV_POPULATE_WRITE it does nothing.
 */
#include "image/Pages.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

void PopulatePages(const void* data, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(data) + bytes;
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}
