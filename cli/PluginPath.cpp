#include "cli/PluginPath.h"

#include <dlfcn.h>
#include <unistd.h>

std::vector<std::string> PluginPaths(const char* name)
{
    std::string folder;
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        folder.assign(exe, static_cast<size_t>(n));
        folder.resize(folder.rfind('/') + 1);
    }
    return {folder + name, folder + OVISTREL_PLUGIN_RELDIR "/" + name, std::string(OVISTREL_PLUGIN_DIR "/") + name};
}

void* OpenPlugin(const char* name, const char* entry, void** symbol, std::string* reasons)
{
    reasons->clear();
    for (const std::string& path : PluginPaths(name)) {
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            *reasons += std::string(reasons->empty() ? "" : "; ") + dlerror();
            continue;
        }
        *symbol = dlsym(library, entry);
        if (*symbol != nullptr) return library;
        *reasons += std::string(reasons->empty() ? "" : "; ") + path + ": no " + entry + " in it";
        dlclose(library);
    }
    return nullptr;
}
