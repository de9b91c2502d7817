#include "cli/PluginPath.h"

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
