#include "app/StartUp.h"

#include "image/Pages.h"

#include <QDBusConnection>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kBusAddress = "DBUS_SESSION_BUS_ADDRESS";

}  // namespace

bool SessionBusFindable()
{
    if (std::getenv(kBusAddress)) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        if (QFileInfo::exists(QFile::decodeName(runtime) + QStringLiteral("/bus"))) return true;
    // libdbus runs dbus-launch from where it was built, then along the path.
    const QString launcher = QStringLiteral("dbus-launch");
    return !QStandardPaths::findExecutable(launcher, {QStringLiteral("/usr/bin")}).isEmpty() ||
           !QStandardPaths::findExecutable(launcher).isEmpty();
}

TStartAhead StartAhead()
{
    TStartAhead ahead;
    // The first thread that meets Qt's thread data is Qt's main thread.
    QThread::currentThread();
    // With an allocator that is not fork-safe, nothing may allocate while the
    // search for a bus forks: the window then connects in its constructor,
    // before its own second thread starts.
    if (!kForkSafeAllocator) {
        FcInit();
        return ahead;
    }
    // An address libdbus cannot open fails the connection without the fork.
    // libdbus reads the address once, on the first connection, and keeps it;
    // the program's children get the environment as it was.
    if (!SessionBusFindable()) ahead.FBusAddressSet = setenv(kBusAddress, "disabled:", 0) == 0;
    ahead.FThread = std::jthread([] {
        // fontconfig publishes its configuration atomically: Qt's own first
        // call finds this one, or builds one of its own if it comes first.
        FcInit();
        // The connection, or the failure to make one, is kept for the
        // bridge, which asks for it when the first control gets its text.
        QDBusConnection::sessionBus();
    });
    return ahead;
}

void TStartAhead::Finish()
{
    if (FThread.joinable()) FThread.join();
    if (FBusAddressSet) unsetenv(kBusAddress);
    FBusAddressSet = false;
}

THeapAhead::THeapAhead(std::size_t bytes)
{
    // Blocks below malloc's mmap threshold (128 KiB at least) come from the
    // heap, where the controls' allocations will find them once freed.
    constexpr std::size_t kBlock = 64 * 1024;
    std::vector<void*> blocks;
    for (std::size_t taken = 0; taken < bytes; taken += kBlock) {
        void* block = std::malloc(kBlock);
        if (!block) break;
        PopulatePages(block, kBlock);
        blocks.push_back(block);
    }
    if (blocks.empty()) return;
    // The highest block stands between the others and the top of the heap,
    // which free() would give back to the kernel.
    const auto top = std::max_element(blocks.begin(), blocks.end(), [](void* a, void* b) {
        return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
    });
    FTop = *top;
    blocks.erase(top);
    for (void* block : blocks) std::free(block);
}

THeapAhead::~THeapAhead()
{
    std::free(FTop);
}
