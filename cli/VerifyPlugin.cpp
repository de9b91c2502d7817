// --verify for ovistrel-cli: the readers come from their plugin, loaded on
// the first check, so runs without --verify map neither reader.
#include "cli/PluginPath.h"
#include "scan/Verify.h"

#include <dlfcn.h>

#include <cstddef>
#include <string>

namespace {

constexpr const char* kPluginName = "ovistrel-verify.so";
constexpr const char* kEntryName = "OvistrelVerify";

using TVerifyEntry = const char* (*)(const TPixels*, const char*, std::size_t, TColor, TColor);

// The entry, or the reason there is none; tried once per process.
TVerifyEntry LoadPlugin(std::string* reason)
{
    static TVerifyEntry entry = nullptr;
    static std::string failure;
    if (entry != nullptr || !failure.empty()) {
        *reason = failure;
        return entry;
    }
    std::string reasons;
    if (void* library = OpenPlugin(kPluginName, &reasons)) {
        entry = reinterpret_cast<TVerifyEntry>(dlsym(library, kEntryName));
        if (entry != nullptr) return entry;
        reasons = std::string("no ") + kEntryName + " in it";
    }
    failure = std::string("cannot load the verify plugin ") + kPluginName + " (" + reasons + ")";
    *reason = failure;
    return nullptr;
}

}  // namespace

std::string VerifyReason(const TPixels& picture, const std::string& payload, TColor fore, TColor back)
{
    std::string reason;
    const TVerifyEntry entry = LoadPlugin(&reason);
    if (entry == nullptr) return reason;
    return entry(&picture, payload.data(), payload.size(), fore, back);
}
