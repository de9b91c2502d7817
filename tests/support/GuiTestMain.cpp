// GoogleTest main with a GUI application, which the toolkit's text renderer
// needs for captions. Without a display the offscreen platform serves.
#include "image/QtRaster.h"
#include "tests/support/TestText.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

TTextRenderer& TestTextRenderer()
{
    static TQtTextRenderer renderer;
    return renderer;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
