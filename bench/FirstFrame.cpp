// ovistrel-firstframe bare|window [START_NS]: shows a bare QMainWindow or
// the real main window and, once its first frame has been painted, prints
// the milliseconds since START_NS (CLOCK_MONOTONIC of the caller just before
// it started this process; the process's own start when absent) and whether
// a print-support plugin is loaded, then quits. bench/process-bench runs it.
#include "app/QRDialog.h"
#include "app/Icons.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

long long NowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The process's start on the same clock, from /proc/self/stat (field 22,
// in clock ticks since boot); CLOCK_MONOTONIC also counts from boot.
long long ProcessStartNs()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;
    return std::stoll(field) * (1000000000LL / sysconf(_SC_CLK_TCK));
}

bool PrintPluginLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/printsupport/") != std::string::npos || line.find("libcups") != std::string::npos) return true;
    return false;
}

// Quits after the first paint of the window has reached the screen.
class TFirstPaint : public QObject {
public:
    TFirstPaint(long long startNs) : FStartNs(startNs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !FSeen) {
            FSeen = true;
            // After this paint the backing store is flushed; report then.
            QTimer::singleShot(0, [this] {
                std::printf("%.3f %d\n", (NowNs() - FStartNs) / 1e6, PrintPluginLoaded() ? 1 : 0);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    long long FStartNs;
    bool FSeen = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    const bool window = argc > 1 && std::strcmp(argv[1], "window") == 0;
    const long long startNs = argc > 2 ? std::atoll(argv[2]) : ProcessStartNs();
    QApplication application(argc, argv);
    // The window starts as the program starts it.
    if (window) QApplication::setWindowIcon(AppIcon());
    TFirstPaint first(startNs);
    std::unique_ptr<QMainWindow> shown;
    if (window)
        shown = std::make_unique<TQRDialog>();
    else
        shown = std::make_unique<QMainWindow>();
    shown->installEventFilter(&first);
    shown->show();
    return QApplication::exec();
}
