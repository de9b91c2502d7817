// The readers as a plugin that ovistrel-cli loads (dlopen) only for
// --verify: zbar alone brings in X11, D-Bus and systemd libraries, which a
// plain picture run should not pay for.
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
