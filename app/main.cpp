// Ovistrel: one window that turns a piece of information into a QR Code.
#include "app/Icons.h"
#include "app/QRDialog.h"
#include "app/Translations.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

// --help and --version are answered before QApplication, which needs a
// display; every other argument is left to Qt's own options.
bool AnswerInfoOption(int argc, char* argv[])
{
    // The arguments are read in order and the first info option found decides: "--version --help"
    // prints only the version.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("Usage: %s [Qt options] [PICTURE]\n"
                        "Makes QR Code pictures in one window. A PICTURE (PNG, JPEG, GIF or BMP) has\n"
                        "its QR Code read into the form. The settings are kept in\n"
                        "$XDG_CONFIG_HOME/ovistrel/ovistrel.ini; ovistrel-cli makes them on the command line.\n\n"
                        "  -h, --help     show this help and exit\n"
                        "  -V, --version  show the version and exit\n",
                        argv[0]);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-V") == 0) {
            std::printf("ovistrel %s\n", OVISTREL_VERSION);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The exit status is 1 when the text could not be written out.
    if (AnswerInfoOption(argc, argv)) return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    QApplication application(argc, argv);
    TTranslations translations;
    // Declared before the window, the translations outlive it, and being installed first lets the
    // window's texts come out in the chosen language.
    translations.Install(TLanguageEnvironment::FromProcess());
    QApplication::setApplicationVersion(QStringLiteral(OVISTREL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.karnwell.Ovistrel"));
    // Set on the application before the window exists, so the window takes this icon.
    QApplication::setWindowIcon(AppIcon());
    TQRDialog window;
    window.show();
    // An empty result means no picture was named, and the form keeps what it started with.
    if (const QString picture = TQRDialog::PictureArgument(QApplication::arguments()); !picture.isEmpty())
        window.OpenPicture(picture);
    // The event loop's return value becomes the program's exit status.
    return QApplication::exec();
}
