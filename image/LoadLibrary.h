// Libraries loaded on first use instead of linked, so that runs which never
// need them never map them (the GIF writer, the JPEG and GIF logo readers).
#pragma once

#include <dlfcn.h>

#include <string>

// The library by its soname, kept for the process; nullptr with why (the
// loader's words, or the soname) when it cannot be loaded.
inline void* OpenLibrary(const char* soname, std::string& why)
{
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = dlerror();
        why = error != nullptr ? error : soname;
    }
    return handle;
}

// One entry point, typed by the library's own declaration of it.
template <typename F>
bool Resolve(void* handle, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}
