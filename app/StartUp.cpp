#include "app/StartUp.h"

#include <fontconfig/fontconfig.h>

std::jthread ReadFontConfigAhead()
{
    // The accessibility bridge may fork while the window is built; with an
    // allocator that is not fork-safe nothing else may run by then.
    if (!kForkSafeAllocator) {
        FcInit();
        return {};
    }
    // fontconfig publishes its configuration atomically: Qt's own first call
    // finds this one, or builds one of its own if it comes first.
    return std::jthread([] { FcInit(); });
}
