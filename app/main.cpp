// Ovistrel: one window that turns a piece of information into a QR Code.
#include "app/Icons.h"
#include "app/QRDialog.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(OVISTREL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.karnwell.Ovistrel"));
    QApplication::setWindowIcon(AppIcon());
    TQRDialog window;
    window.show();
    return QApplication::exec();
}
