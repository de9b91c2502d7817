// Fresh memory costs a page fault per page when first written, about 12 us
// on a virtual machine. Where a program knows it is about to write a range,
// it can ask for all of it at once.
#pragma once

#include <cstddef>

// Asks the kernel for every page from `data` to `data + bytes` in one call
// (MADV_POPULATE_WRITE), about 1 us a page. What the pages hold is not
// changed. Kernels before 5.14 refuse it, which changes nothing.
void PopulatePages(const void* data, std::size_t bytes);
