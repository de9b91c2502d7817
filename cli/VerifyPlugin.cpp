// --verify and --read for ovistrel-cli: the readers come from their plugin,
// loaded on first use, so other runs map neither reader.
#include "cli/PluginPath.h"
#include "scan/ReadCodes.h"
#include "scan/Verify.h"

#include <dlfcn.h>

#include <cstddef>
#include <string>

namespace {

constexpr const char* kPluginName = "ovistrel-verify.so";

using TVerifyEntry = const char* (*)(const TPixels*, const char*, std::size_t, TColor, TColor);
using TReadEntry = const char* (*)(const std::uint8_t*, std::size_t, const TCodeReadEntry**, std::size_t*);

// The named entry, or the reason there is none; tried once per process and entry.
template <typename TEntry>
TEntry LoadPlugin(const char* entryName, std::string* reason)
{
    // These statics exist once per template instantiation, so the verify entry and the read entry
    // each keep their own cache. A non-empty failure marks an attempt that failed.
    static TEntry entry = nullptr;
    static std::string failure;
    // Once an entry was found or failed, the cached result is returned without opening the plugin
    // again.
    if (entry != nullptr || !failure.empty()) {
        *reason = failure;
        return entry;
    }
    std::string reasons;
    if (void* library = OpenPlugin(kPluginName, &reasons)) {
        entry = reinterpret_cast<TEntry>(dlsym(library, entryName));
        if (entry != nullptr) return entry;
        // The library opened but does not export the named entry.
        reasons = std::string("no ") + entryName + " in it";
    }
    failure = std::string("cannot load the verify plugin ") + kPluginName + " (" + reasons + ")";
    *reason = failure;
    return nullptr;
}

}  // namespace

std::string VerifyReason(const TPixels& picture, const std::string& payload, TColor fore, TColor back)
{
    std::string reason;
    const auto entry = LoadPlugin<TVerifyEntry>("OvistrelVerify", &reason);
    if (entry == nullptr) return reason;
    // The reason is whatever the plugin's entry returns for this picture and payload.
    return entry(&picture, payload.data(), payload.size(), fore, back);
}

bool ReadPictureCodes(std::span<const std::uint8_t> bytes, std::vector<TCodeRead>* codes, std::string* reason)
{
    // The list is cleared first, so a caller sees no codes after any failure.
    codes->clear();
    const auto entry = LoadPlugin<TReadEntry>("OvistrelRead", reason);
    if (entry == nullptr) return false;
    const TCodeReadEntry* entries = nullptr;
    std::size_t count = 0;
    if (const char* failure = entry(bytes.data(), bytes.size(), &entries, &count); failure != nullptr) {
        *reason = failure;
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const TCodeReadEntry& e = entries[i];
        // The text is copied by pointer and size, so embedded NUL bytes are kept; any non-zero
        // Inverted becomes true.
        codes->push_back({std::string(e.Text, e.Size), e.Level, e.Version, e.Area, e.Inverted != 0});
    }
    return true;
}
