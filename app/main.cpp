// Ovistrel: one window that turns a piece of information into a QR Code.
#include "app/Icons.h"
#include "app/QRDialog.h"
#include "app/StartUp.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {

// Gives the program its icon once the window's first frame is painted:
// looking the icon up in the icon theme reads the theme's whole index.
class TIconAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [] { QApplication::setWindowIcon(AppIcon()); });
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    TStartAhead ahead = StartAhead();
    QApplication application(argc, argv);
    ahead.Finish();
    QApplication::setApplicationVersion(QStringLiteral(OVISTREL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.karnwell.Ovistrel"));
    TIconAfterFirstPaint icon;
    TQRDialog window;
    window.installEventFilter(&icon);
    window.show();
    return QApplication::exec();
}
