// The toolkit's text renderer as a plugin that programs without the toolkit
// load at run time (dlopen) when they draw text. Loading it starts an
// offscreen GUI application, which the fonts need, unless one is running.
#include "image/QtRaster.h"

#include <QGuiApplication>


namespace {

QGuiApplication* gApplication = nullptr;  // the one this plugin started

}  // namespace

extern "C" __attribute__((visibility("default"))) TTextRenderer* OvistrelTextRenderer()
{
    if (QCoreApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "ovistrel-cli";
        static char* argv[] = {name, nullptr};
        gApplication = new QGuiApplication(argc, argv);
    }
    static TQtTextRenderer renderer;
    return &renderer;
}

// Ends the application the plugin started; the toolkit must see it end
// before the process's exit handlers run.
extern "C" __attribute__((visibility("default"))) void OvistrelTextRendererEnd()
{
    delete gApplication;
    gApplication = nullptr;
}
