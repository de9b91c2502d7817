// The toolkit's text renderer as a plugin that programs without the toolkit
// load at run time (dlopen) when they draw text. Starting it makes an
// offscreen GUI application, which the fonts need, unless one is running.
// Only plain C crosses the boundary (image/TextPluginAbi.h); no exception
// leaves it.
#include "image/Picture.h"
#include "image/QtRaster.h"
#include "image/TextPluginAbi.h"
#include "image/VectorOutput.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// Set only when Start creates the application itself. If one was already running it stays null, so
// End has nothing to delete and leaves that application alone.
QGuiApplication* gApplication = nullptr;  // the one this plugin started
// The one renderer behind every entry point in the table, kept for the library's whole life.
TQtTextRenderer gRenderer;
std::string gReason;  // the last failure's text, as the table promises
// Holds the bytes PdfWithText hands out. The pointer given to the caller stays valid until the
// next PdfWithText call overwrites this string.
std::string gPdf;

// The toolkit's own messages (the XDG_RUNTIME_DIR warning, font notes) are
// kept from the tool's standard error; only a fatal one, after which the
// toolkit ends the process, is printed.
void KeepMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Messages of every other type are dropped without output.
    if (type == QtFatalMsg) std::fprintf(stderr, "ovistrel-cli: %s\n", message.toLocal8Bit().constData());
}

// Copies the C font record into the renderer's type. Name is taken as NameSize bytes, so it needs
// no terminating NUL. Each nonzero flag becomes true.
TFont FontOf(const TTextPluginFont* font)
{
    TFont out;
    out.Name.assign(font->Name, font->NameSize);
    out.Height = font->Height;
    out.Charset = font->Charset;
    out.Color = font->Color;
    out.Bold = font->Bold != 0;
    out.Italic = font->Italic != 0;
    out.Underline = font->Underline != 0;
    out.StrikeOut = font->StrikeOut != 0;
    return out;
}

// The returned pointer is into gReason, so it stays valid only until the next failure replaces the
// text.
const char* Failed(std::string reason)
{
    gReason = std::move(reason);
    return gReason.c_str();
}

// Null means success. Any exception becomes a failure text, so nothing thrown by the renderer or
// the toolkit crosses the C boundary.
template <typename TCall>
const char* Guarded(TCall call)
{
    try {
        return call();
    } catch (const std::exception& e) {
        return Failed(e.what());
    } catch (...) {
        return Failed("unexpected failure in the caption plugin");
    }
}

const char* Start()
{
    return Guarded([]() -> const char* {
        // The handler is installed even when an application already exists, so a host's
        // application also has its toolkit messages kept from standard error.
        qInstallMessageHandler(KeepMessage);
        // An application already running is used as it is, with whatever platform it has.
        if (QCoreApplication::instance() != nullptr) return nullptr;
        // The offscreen platform, whatever QT_QPA_PLATFORM says: the tool
        // draws into files, and a platform without its display (xcb with no
        // DISPLAY, wayland) would abort the process. A platform plugin Qt
        // cannot find aborts it too, so its absence is told first.
        QStringList folders;
        // The platforms folder under each library path is searched, and then the folder named by
        // QT_QPA_PLATFORM_PLUGIN_PATH if it is set.
        for (const QString& folder : QCoreApplication::libraryPaths()) folders << folder + QStringLiteral("/platforms");
        const QString platforms = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
        if (!platforms.isEmpty()) folders << platforms;
        bool found = false;
        // Once a match is found, the short-circuit skips listing the remaining folders.
        for (const QString& folder : folders)
            found = found || !QDir(folder).entryList({QStringLiteral("*qoffscreen*")}, QDir::Files).isEmpty();
        if (!found)
            return Failed("the toolkit's offscreen platform plugin is missing from " +
                          QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms");
        // Static because QGuiApplication keeps references to argc and argv for its lifetime. The
        // "-platform offscreen" pair sets the platform regardless of the environment.
        static int argc = 3;
        static char name[] = "ovistrel-cli";
        static char option[] = "-platform";
        static char platform[] = "offscreen";
        static char* argv[] = {name, option, platform, nullptr};
        gApplication = new QGuiApplication(argc, argv);
        return nullptr;
    });
}

// Deleting nullptr does nothing and the pointer is reset afterwards, so End is harmless when Start
// found an application or when End is called twice.
void End()
{
    delete gApplication;
    gApplication = nullptr;
}

// Any exception gives 0, the same width a raster without a renderer reports.
std::int32_t TextWidth(const TTextPluginFont* font, const char* text, std::size_t size)
{
    try {
        return gRenderer.TextWidth(FontOf(font), std::string_view(text, size));
    } catch (...) {
        return 0;
    }
}

std::int32_t TextHeight(const TTextPluginFont* font, const char* text, std::size_t size)
{
    try {
        return gRenderer.TextHeight(FontOf(font), std::string_view(text, size));
    } catch (...) {
        return 0;
    }
}

// The renderer reports failure as a non-empty text, which is stored with Failed. An empty text
// becomes null, meaning success.
const char* DrawText(const TTextPluginPixels* pixels, std::int32_t x, std::int32_t y, const TTextPluginFont* font,
                     const char* text, std::size_t size)
{
    return Guarded([&]() -> const char* {
        const std::string reason = gRenderer.DrawText(pixels->Bits, pixels->Width, pixels->Height, pixels->Stride, x,
                                                      y, FontOf(font), std::string_view(text, size));
        return reason.empty() ? nullptr : Failed(reason);
    });
}

// The record is zeroed first, so on an exception the caller sees zero metrics and an empty name.
void Facts(const TTextPluginFont* font, TTextPluginFacts* facts)
{
    *facts = {};
    try {
        const TTextFacts f = gRenderer.Facts(FontOf(font));
        facts->Ascent = f.Ascent;
        facts->PixelSize = f.PixelSize;
        // A name that does not fit is left out rather than cut.
        if (f.PostScriptName.size() < sizeof facts->PostScriptName)
            std::memcpy(facts->PostScriptName, f.PostScriptName.c_str(), f.PostScriptName.size() + 1);
    } catch (...) {
    }
}

// The outputs are cleared before any work, so every failure leaves them null and zero.
const char* PdfWithText(const TTextPluginPicture* in, const std::uint8_t** data, std::size_t* size)
{
    *data = nullptr;
    *size = 0;
    return Guarded([&]() -> const char* {
        TSymbolPicture picture;
        picture.Width = in->Width;
        picture.Height = in->Height;
        picture.Zoom = in->Zoom;
        picture.Left = in->Left;
        picture.Top = in->Top;
        picture.Modules = in->Modules;
        // Dark holds Modules × Modules bytes, row by row; for example, 21 modules gives 441 bytes.
        // The widening to size_t happens before the multiply.
        if (in->Dark != nullptr && in->Modules > 0)
            picture.Dark.assign(in->Dark, in->Dark + static_cast<std::size_t>(in->Modules) * in->Modules);
        picture.Fore = in->Fore;
        picture.Back = in->Back;
        // Values from another build's enumerations are drawn square.
        if (in->Style <= static_cast<std::uint8_t>(TModuleStyle::Dots)) picture.Style = static_cast<TModuleStyle>(in->Style);
        if (in->Finder <= static_cast<std::uint8_t>(TFinderStyle::Rounded))
            picture.Finder = static_cast<TFinderStyle>(in->Finder);
        // A logo is taken only with pixels and two positive sides. Rgba holds 4 bytes per pixel,
        // so 10 × 10 is 400 bytes.
        if (in->LogoRgba != nullptr && in->LogoWidth > 0 && in->LogoHeight > 0) {
            auto logo = std::make_shared<TLogoImage>();
            logo->Width = in->LogoWidth;
            logo->Height = in->LogoHeight;
            logo->Rgba.assign(in->LogoRgba, in->LogoRgba + static_cast<std::size_t>(in->LogoWidth) * in->LogoHeight * 4);
            picture.Logo.Image = std::move(logo);
            picture.Logo.X = in->LogoX;
            picture.Logo.Y = in->LogoY;
            picture.Logo.Side = in->LogoSide;
            // LogoLight holds LogoLightCount pairs, each stored as two consecutive values.
            for (std::size_t i = 0; i < in->LogoLightCount; ++i)
                picture.Logo.LightModules.emplace_back(in->LogoLight[2 * i], in->LogoLight[2 * i + 1]);
        }
        for (std::size_t i = 0; i < in->CaptionCount; ++i) {
            const TTextPluginCaption& c = in->Captions[i];
            TPictureCaption caption;
            caption.Text.assign(c.Text, c.TextSize);
            caption.X = c.X;
            caption.Y = c.Y;
            caption.Ascent = c.Ascent;
            caption.PixelSize = c.PixelSize;
            caption.Font = FontOf(&c.Font);
            picture.Captions.push_back(std::move(caption));
        }
        TVectorOptions options;
        options.PixelMm = in->PixelMm;
        options.Transparent = in->Transparent != 0;
        // An empty result is treated as failure rather than returned as a zero-length PDF.
        gPdf = gRenderer.PdfWithText(picture, options);
        if (gPdf.empty()) return Failed("the toolkit could not write the PDF");
        *data = reinterpret_cast<const std::uint8_t*>(gPdf.data());
        *size = gPdf.size();
        return nullptr;
    });
}

// Holds the elements TextOutline hands out. They stay valid until a later successful call clears
// and refills the vector.
std::vector<TTextPluginOutlineElement> gOutline;

const char* TextOutline(const TTextPluginFont* font, std::int32_t pixelSize, const char* text, std::size_t size,
                        const TTextPluginOutlineElement** elements, std::size_t* count)
{
    *elements = nullptr;
    *count = 0;
    return Guarded([&]() -> const char* {
        std::vector<TOutlineElement> outline;
        // On failure gOutline is not touched, but the caller's outputs are already null.
        if (!gRenderer.TextOutline(FontOf(font), pixelSize, std::string_view(text, size), outline))
            return Failed("the toolkit has no outline of the text");
        gOutline.clear();
        for (const TOutlineElement& e : outline)
            gOutline.push_back({static_cast<std::uint8_t>(e.Kind), {e.X[0], e.X[1], e.X[2]}, {e.Y[0], e.Y[1], e.Y[2]}});
        *elements = gOutline.data();
        *count = gOutline.size();
        return nullptr;
    });
}

// The ABI version and the table's own size come ahead of the entry points. The order of the
// initializer must follow the field order of TTextPlugin.
const TTextPlugin kTable = {kTextPluginAbi, sizeof(TTextPlugin), Start, End, TextWidth, TextHeight,
                            DrawText, Facts, PdfWithText, TextOutline};

}  // namespace

// C linkage and default visibility keep the symbol under this plain name, so it can be looked up
// with dlsym.
extern "C" __attribute__((visibility("default"))) const char OvistrelPluginVersion[] = OVISTREL_VERSION;

// Returns the address of a static table, valid for as long as the library stays loaded.
extern "C" __attribute__((visibility("default"))) const TTextPlugin* OvistrelTextPlugin()
{
    return &kTable;
}
