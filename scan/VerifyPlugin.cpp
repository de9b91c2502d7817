// The readers as a plugin that ovistrel-cli loads (dlopen) only for
// --verify and --read: zbar alone brings in X11, D-Bus and systemd libraries, which a
// plain picture run should not pay for, nor for the picture decoders.
#include "scan/ReadCodes.h"
#include "scan/Verify.h"

#include <cstddef>

// The version the tool checks before it calls anything here.
extern "C" __attribute__((visibility("default"))) const char OvistrelPluginVersion[] = OVISTREL_VERSION;

// Plain C types across the boundary: the tool links its own C++ run-time.
// The returned text stays valid until the next call; empty means it reads.
extern "C" __attribute__((visibility("default"))) const char* OvistrelVerify(const TPixels* picture,
                                                                              const char* payload, std::size_t size,
                                                                              TColor fore, TColor back)
{
    static std::string reason;
    reason = VerifyReason(*picture, std::string(payload, size), fore, back);
    return reason.c_str();
}

// The reason the bytes are no readable picture, or nullptr with the codes
// found (possibly none). Everything returned stays valid until the next call.
extern "C" __attribute__((visibility("default"))) const char* OvistrelRead(const std::uint8_t* bytes, std::size_t size,
                                                                            const TCodeReadEntry** entries,
                                                                            std::size_t* count)
{
    static std::vector<TCodeRead> codes;
    static std::vector<TCodeReadEntry> table;
    static std::string reason;
    table.clear();
    *entries = nullptr;
    *count = 0;
    if (!ReadPictureCodes(std::span(bytes, size), &codes, &reason)) return reason.c_str();
    for (const TCodeRead& code : codes)
        table.push_back({code.Text.data(), code.Text.size(), code.Level, code.Version, code.Area, code.Inverted});
    *entries = table.data();
    *count = table.size();
    return nullptr;
}
