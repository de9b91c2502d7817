// Module and finder styles: the default picture stays byte for byte what it
// was, and every styled picture, raster or vector, is read back by zxing-cpp
// and zbar.
#include "component/QRCode.h"
#include "image/ImageFile.h"
#include "image/ModuleShapes.h"
#include "image/QtRaster.h"
#include "image/Raster.h"
#include "image/VectorOutput.h"
#include "tests/support/Decode.h"
#include "tests/support/TestText.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// FNV-1a, 64 bits: stable across builds, unlike std::hash.
std::string Fnv(const std::vector<std::uint8_t>& bytes)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ULL;
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The hashes were taken from the writers before styles existed: a default
// picture must not change by one byte in any format. (PNG bytes depend on
// the zlib the build links; a new zlib means new hashes, taken from a build
// of the commit that added this test.)
TEST(ModuleStyle, DefaultPictureIsUnchangedInEveryFormat)
{
    struct TCase {
        const char* Name;
        int Zoom;
        bool Colour;
        int MinVersion;
        const char* Hashes[6];  // PNG, GIF, BMP, SVG, PDF, EPS
    };
    const TCase cases[] = {
        {"monochrome zoom 3", 3, false, 1,
         {"5d0d4e1aa8580c6e", "a18e78d0fd023bc7", "b8869e32097ade40", "44a6ffd6c7bef34a", "fc18ecf2a73594bc",
          "09a2e6f15909d770"}},
        {"colour zoom 4 version 7", 4, true, 7,
         {"36c4e8506795f3e1", "c942f6ad0a48f102", "345f6c4aed37d915", "dbdce2990a52b6d1", "f8b1fbbd71db437e",
          "2ee978628691fd41"}},
    };
    const TImageFormat formats[] = {TImageFormat::Png, TImageFormat::Gif, TImageFormat::Bmp,
                                    TImageFormat::Svg, TImageFormat::Pdf, TImageFormat::Eps};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQRCode code;
        code.SetTextRenderer(&TestTextRenderer());
        if (c.Colour) {
            code.SetMonochrome(false);
            code.SetForeColor(0x00402080);
            code.SetBackColor(0x00E0F0FF);
        }
        code.SetZoom(c.Zoom);
        code.SetMinVersion(c.MinVersion);
        code.SetData("https://example.org/unchanged?default=1");
        const TRaster& raster = code.RenderBitmap();
        const TSymbolPicture symbol = code.Picture();
        for (int f = 0; f < 6; ++f) {
            std::vector<std::uint8_t> bytes;
            std::string reason;
            ASSERT_TRUE(EncodePicture(raster.Pixels(), &symbol, formats[f], TVectorOptions{}, bytes, &reason))
                << reason;
            EXPECT_EQ(Fnv(bytes), c.Hashes[f]) << "format " << f;
        }
    }
}

struct TStyleCase {
    TModuleStyle Style;
    TFinderStyle Finder;
};
const TStyleCase kStyles[] = {
    {TModuleStyle::Square, TFinderStyle::Rounded}, {TModuleStyle::Rounded, TFinderStyle::Square},
    {TModuleStyle::Rounded, TFinderStyle::Rounded}, {TModuleStyle::Dots, TFinderStyle::Square},
    {TModuleStyle::Dots, TFinderStyle::Rounded},
};

std::string Name(const TStyleCase& c)
{
    return std::string(ModuleStyleName(c.Style)) + "/" + FinderStyleName(c.Finder);
}

void Configure(TQRCode& code, const TStyleCase& c, int zoom, int level, int version, const std::string& text)
{
    code.SetTextRenderer(&TestTextRenderer());
    code.SetModuleStyle(c.Style);
    code.SetFinderStyle(c.Finder);
    code.SetZoom(zoom);
    code.SetECLevel(static_cast<std::uint8_t>(level));
    code.SetMinVersion(version);
    code.SetData(text);
}

// Every style and finder, at the smallest styled zoom and a larger one, over
// versions from 1 to 40 and all four levels: both readers give the text back.
TEST(ModuleStyle, EveryStyledPictureReadsBack)
{
    const int versions[] = {1, 2, 6, 10, 17, 25, 33, 40};
    int index = 0;
    for (const TStyleCase& c : kStyles)
        for (const int version : versions)
            for (const int zoom : {3, 6}) {
                const int level = index++ % 4;
                // Short enough for version 1 at level H.
                const std::string text = std::string(1, "SRD"[static_cast<int>(c.Style)]) +
                                         "SR"[static_cast<int>(c.Finder)] + std::to_string(version) + "Z" +
                                         std::to_string(zoom);
                SCOPED_TRACE(Name(c) + " level " + std::to_string(level));
                SCOPED_TRACE(text);
                TQRCode code;
                Configure(code, c, zoom, level, version, text);
                const QImage image = RasterImage(code.RenderBitmap()).copy();
                ASSERT_TRUE(code.Completed());
                EXPECT_EQ(code.ActualVersion(), version);
                EXPECT_FALSE(code.StyleFallsBack());
                EXPECT_EQ(ReadTextsZxing(image), std::vector<std::string>{text});
                EXPECT_EQ(ReadTextsZbar(image), std::vector<std::string>{text});
            }
}

// The corner rule on a hand-made matrix: a lone module is round on every
// corner; a run is round only at its ends; a corner that a diagonal
// neighbour touches stays square, so the two modules stay joined.
TEST(ModuleStyle, RoundedCornersOnlyWhereTheNeighboursAreLight)
{
    constexpr int n = 21, zoom = 8;
    std::vector<std::uint8_t> dark(n * n, 0);
    const auto set = [&](int r, int c) { dark[static_cast<std::size_t>(r * n + c)] = 1; };
    set(10, 10);  // a pair ...
    set(10, 11);
    set(11, 12);  // ... touched at a corner
    set(15, 15);  // alone
    const int side = n * zoom;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side * side * 3), 0xFF);
    const TStyledTarget target{pixels.data(), side * 3, 0, 0, zoom, n, clBlack, clWhite};
    TStyleMasks masks;
    DrawStyledModules(target, TModuleStyle::Rounded, TFinderStyle::Square, masks,
                      [&](int r, int c) { return dark[static_cast<std::size_t>(r * n + c)] != 0; });
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>((y * side + x) * 3)]; };
    const auto corner = [&](int r, int c, bool right, bool bottom) {
        return at(c * zoom + (right ? zoom - 1 : 0), r * zoom + (bottom ? zoom - 1 : 0));
    };
    const auto centre = [&](int r, int c) { return at(c * zoom + zoom / 2, r * zoom + zoom / 2); };
    EXPECT_EQ(corner(10, 10, false, false), 0xFF);  // the pair's outer corners are round
    EXPECT_EQ(corner(10, 10, false, true), 0xFF);
    EXPECT_EQ(corner(10, 11, true, false), 0xFF);
    EXPECT_EQ(corner(10, 10, true, false), 0x00);  // inside the run
    EXPECT_EQ(corner(10, 11, false, true), 0x00);
    EXPECT_EQ(corner(10, 11, true, true), 0x00);   // touched diagonally: square, joined
    EXPECT_EQ(corner(11, 12, false, false), 0x00);
    EXPECT_EQ(corner(11, 12, true, true), 0xFF);
    for (const bool right : {false, true})
        for (const bool bottom : {false, true}) EXPECT_EQ(corner(15, 15, right, bottom), 0xFF);
    for (const auto& [r, c] : {std::pair{10, 10}, std::pair{10, 11}, std::pair{11, 12}, std::pair{15, 15}})
        EXPECT_EQ(centre(r, c), 0x00);
    // Antialiased: the edge of a round corner has grey pixels.
    bool grey = false;
    for (int y = 15 * zoom; y < 16 * zoom; ++y)
        for (int x = 15 * zoom; x < 16 * zoom; ++x) grey = grey || (at(x, y) != 0 && at(x, y) != 0xFF);
    EXPECT_TRUE(grey);
}

// Below zoom 3 a style is drawn square, in the raster and in every file
// (the file then is what the scan check read), and the component says so.
TEST(ModuleStyle, BelowZoom3StylesAreDrawnSquare)
{
    for (const int zoom : {1, 2})
        for (const TStyleCase& c : kStyles) {
            SCOPED_TRACE(Name(c) + " zoom " + std::to_string(zoom));
            TQRCode styled, square;
            Configure(styled, c, zoom, 1, 3, "fallback");
            Configure(square, {TModuleStyle::Square, TFinderStyle::Square}, zoom, 1, 3, "fallback");
            const TRaster& a = styled.RenderBitmap();
            const TRaster& b = square.RenderBitmap();
            EXPECT_TRUE(styled.StyleFallsBack());
            EXPECT_FALSE(square.StyleFallsBack());
            ASSERT_EQ(a.Height() * a.Stride(), b.Height() * b.Stride());
            EXPECT_EQ(std::vector<std::uint8_t>(a.Bits(), a.Bits() + a.Height() * a.Stride()),
                      std::vector<std::uint8_t>(b.Bits(), b.Bits() + b.Height() * b.Stride()));
            const TSymbolPicture picture = styled.Picture();
            EXPECT_EQ(picture.Style, TModuleStyle::Square);
            EXPECT_EQ(picture.Finder, TFinderStyle::Square);
            EXPECT_EQ(WriteSvg(picture), WriteSvg(square.Picture()));
        }
    TQRCode code;
    Configure(code, {TModuleStyle::Dots, TFinderStyle::Square}, 3, 0, 1, "x");
    code.RenderBitmap();
    EXPECT_FALSE(code.StyleFallsBack());
    EXPECT_EQ(code.Picture().Style, TModuleStyle::Dots);
}

// A styled layer is one filled path: two paths in all (the data modules and
// the finder eyes), filled, never stroked, however many modules there are.
TEST(ModuleStyle, SvgDrawsEachLayerAsOnePath)
{
    for (const TStyleCase& c : kStyles) {
        SCOPED_TRACE(Name(c));
        TQRCode code;
        Configure(code, c, 4, 0, 40, "one path per layer");
        code.RenderBitmap();
        const std::string svg = WriteSvg(code.Picture());
        std::size_t paths = 0;
        for (std::size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1)) ++paths;
        EXPECT_EQ(paths, 2u);
        EXPECT_EQ(svg.find("stroke"), std::string::npos);
        EXPECT_EQ(svg.find("<rect", svg.find("<rect") + 1), std::string::npos) << "only the background is a rectangle";
    }
}

// SVG, PDF and EPS of every style, rasterised by renderers that share none
// of our code, read back by both readers.
TEST(ModuleStyle, StyledDrawingsReadBack)
{
    QTemporaryDir dir;
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    const auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    };
    int index = 0;
    for (const TStyleCase& c : kStyles) {
        const std::string text = "drawn " + Name(c);
        SCOPED_TRACE(text);
        TQRCode code;
        Configure(code, c, 4, index % 4, 5 + 6 * index, text);
        ++index;
        code.RenderBitmap();
        const TSymbolPicture picture = code.Picture();
        const QString stem = dir.filePath(QString::number(index));

        // At twice the picture's pixels, so the curves are smooth: by
        // rsvg-convert where it is installed, else by Qt's SVG renderer.
        const QByteArray svg = QByteArray::fromStdString(WriteSvg(picture));
        QSvgRenderer renderer(svg);
        ASSERT_TRUE(renderer.isValid());
        QImage image(picture.Width * 2, picture.Height * 2, QImage::Format_RGB32);
        if (!rsvg.isEmpty()) {
            QFile file(stem + QStringLiteral(".svg"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(svg);
            file.close();
            ASSERT_TRUE(run(rsvg, {QStringLiteral("-z"), QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("white"),
                                   QStringLiteral("-o"), stem + QStringLiteral("-svg.png"), file.fileName()}));
            image = QImage(stem + QStringLiteral("-svg.png"));
        } else {
            image.fill(Qt::white);
            QPainter painter(&image);
            renderer.render(&painter);
        }
        EXPECT_EQ(ReadTextsZxing(image), std::vector<std::string>{text}) << "SVG";
        EXPECT_EQ(ReadTextsZbar(image), std::vector<std::string>{text}) << "SVG";

        struct TFile {
            const char* Name;
            QString Program;
            std::string Bytes;
            QStringList Arguments;
        };
        const QString png = stem + QStringLiteral(".png");
        const TFile files[] = {
            {"PDF", pdftoppm, WritePdf(picture),
             {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("192"), QStringLiteral("-singlefile"),
              stem + QStringLiteral(".pdf"), stem}},
            {"EPS", gs, WriteEps(picture),
             {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
              QStringLiteral("-dEPSCrop"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r192"),
              QStringLiteral("-o"), png, stem + QStringLiteral(".eps")}},
        };
        for (const TFile& file : files) {
            if (file.Program.isEmpty()) continue;
            SCOPED_TRACE(file.Name);
            QFile out(stem + (file.Name[0] == 'P' ? QStringLiteral(".pdf") : QStringLiteral(".eps")));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(file.Bytes.data(), static_cast<qint64>(file.Bytes.size()));
            out.close();
            QFile::remove(png);
            ASSERT_TRUE(run(file.Program, file.Arguments));
            const QImage page(png);
            ASSERT_FALSE(page.isNull());
            EXPECT_EQ(ReadTextsZxing(page), std::vector<std::string>{text});
            EXPECT_EQ(ReadTextsZbar(page), std::vector<std::string>{text});
        }
    }
}

}  // namespace
