// SVG, PDF and EPS files as others read them: rendered back by renderers
// that share none of our code (rsvg-convert, Qt's SVG renderer, pdftoppm,
// Ghostscript), then decoded by zxing-cpp and zbarimg; the symbol area
// compared with the raster pixel for pixel where the renderer draws without
// smoothing.
#include "app/ImageOutput.h"
#include "component/QRCode.h"
#include "image/QtRaster.h"
#include "image/Raster.h"
#include "image/VectorOutput.h"
#include "tests/appsupport/FileHelpers.h"
#include "tests/support/Decode.h"
#include "tests/support/TestText.h"

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const std::string kPayload = "https://example.org/print?sheet=7";
constexpr TColor kRed = 0x0000FF, kYellow = 0x00FFFF;

struct TRendered {
    QImage Raster;
    TSymbolPicture Symbol;
};

TRendered Render(int zoom, bool captions, const std::string& payload = kPayload, int minVersion = 1)
{
    TQRCode code;
    code.SetTextRenderer(&TestTextRenderer());
    code.SetMonochrome(false);
    code.SetForeColor(kRed);
    code.SetBackColor(kYellow);
    code.SetZoom(zoom);
    code.SetMinVersion(minVersion);
    if (captions) {
        // Markup characters must reach the file as text, not break it.
        code.SetTopCaption("Print <R&D> \"sheet\"");
        code.SetBottomCaption("café (7)");
        code.SetTopAlignment(2);
        code.SetBottomAlignment(1);
    }
    code.SetData(payload);
    TRendered r;
    r.Raster = RasterImage(code.RenderBitmap()).copy();
    r.Symbol = code.Picture();
    return r;
}

bool RunTool(const QString& program, const QStringList& arguments, QByteArray* out = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) return false;
    if (out != nullptr) *out = process.readAllStandardOutput().trimmed();
    return process.exitCode() == 0;
}

std::string Zbar(const QString& png)
{
    QByteArray out;
    RunTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png}, &out);
    return out.toStdString();
}

enum class TRenderer { Rsvg, QtSvg, Pdftoppm, Ghostscript };

struct TRendererCase {
    const char* Name;
    TImageFormat Format;
    const char* Extension;
    TRenderer Renderer;
    bool Exact;  // draws edges without smoothing: the symbol area must equal the raster
};

const TRendererCase kRenderers[] = {
    {"rsvg-convert", TImageFormat::Svg, ".svg", TRenderer::Rsvg, true},
    {"QSvgRenderer", TImageFormat::Svg, ".svg", TRenderer::QtSvg, true},
    {"pdftoppm", TImageFormat::Pdf, ".pdf", TRenderer::Pdftoppm, false},
    {"Ghostscript", TImageFormat::Eps, ".eps", TRenderer::Ghostscript, true},
};

// The file rendered at `scale` device pixels per picture pixel (96 dpi per
// picture pixel at scale 1), as a PNG file and an image.
QImage RenderFile(const TRendererCase& c, const QString& file, const QSize& size, int scale, const QString& png)
{
    const QString dpi = QString::number(96 * scale);
    switch (c.Renderer) {
    case TRenderer::Rsvg:
        EXPECT_TRUE(RunTool(QStringLiteral("rsvg-convert"), {QStringLiteral("-w"), QString::number(size.width() * scale),
                                                          QStringLiteral("-h"), QString::number(size.height() * scale),
                                                          QStringLiteral("-o"), png, file}));
        break;
    case TRenderer::QtSvg: {
        QSvgRenderer renderer(file);
        EXPECT_TRUE(renderer.isValid());
        QImage image(size * scale, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        image.save(png);
        break;
    }
    case TRenderer::Pdftoppm: {
        const QString stem = png.chopped(4);
        EXPECT_TRUE(RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), dpi,
                                                      QStringLiteral("-singlefile"), file, stem}));
        break;
    }
    case TRenderer::Ghostscript:
        EXPECT_TRUE(RunTool(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                                QStringLiteral("-dNOPAUSE"), QStringLiteral("-dEPSCrop"),
                                                QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r") + dpi,
                                                QStringLiteral("-o"), png, file}));
        break;
    }
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

class VectorOutputTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return FDir.filePath(name); }
    QTemporaryDir FDir;
};

TEST_F(VectorOutputTest, EveryRendererReadsTheSymbolBack)
{
    for (const TRendererCase& c : kRenderers)
        for (const int zoom : {1, 3, 10})
            for (const bool captions : {false, true}) {
                SCOPED_TRACE(std::string(c.Name) + " zoom " + std::to_string(zoom) + (captions ? " captions" : ""));
                const TRendered r = Render(zoom, captions);
                const QString stem = QStringLiteral("%1-%2-%3").arg(int(c.Renderer)).arg(zoom).arg(captions);
                const QString file = PathOf(stem + QString::fromLatin1(c.Extension));
                QString error;
                ASSERT_EQ(SavePicture(r.Raster, &r.Symbol, file, TVectorOptions{}, &error), TSaveResult::Written)
                    << error.toStdString();

                // At its own size: the page is the picture, and the symbol's
                // pixels are the raster's (the captions are left to the fonts).
                const QImage native = RenderFile(c, file, r.Raster.size(), 1, PathOf(stem + "-1.png"));
                ASSERT_EQ(native.size(), r.Raster.size());
                if (c.Exact) {
                    const QImage raster = r.Raster.convertToFormat(QImage::Format_RGB32);
                    const int top = r.Symbol.Top - 4 * zoom, bottom = top + (r.Symbol.Modules + 8) * zoom;
                    int differing = 0;
                    for (int y = top; y < bottom; ++y)
                        for (int x = 0; x < raster.width(); ++x) differing += native.pixel(x, y) != raster.pixel(x, y);
                    EXPECT_EQ(differing, 0);
                }

                // Decoded at three device pixels per module at least: zbar
                // the whole page, zxing the band of the symbol (its
                // binarizer can stumble over caption text next to it).
                const int scale = std::max(1, 3 / zoom);
                const QString png = PathOf(stem + "-n.png");
                const QImage big = scale == 1 ? native : RenderFile(c, file, r.Raster.size(), scale, png);
                const int band = (r.Symbol.Modules + 8) * zoom * scale;
                const std::optional<TDecoded> decoded =
                    DecodeImage(big.copy(0, (r.Symbol.Top - 4 * zoom) * scale, big.width(), band));
                ASSERT_TRUE(decoded.has_value());
                EXPECT_EQ(decoded->Text, kPayload);
                EXPECT_EQ(Zbar(scale == 1 ? PathOf(stem + "-1.png") : png), kPayload);
            }
}

TEST_F(VectorOutputTest, CaptionsAreTextInTheirFont)
{
    const TRendered r = Render(3, true);
    const QByteArray svg = QByteArray::fromStdString(WriteSvg(r.Symbol));
    EXPECT_TRUE(svg.contains(">Print &lt;R&amp;D&gt; &quot;sheet&quot;</text>")) << svg.toStdString();
    EXPECT_TRUE(svg.contains("font-family=\"'" + QByteArray::fromStdString(r.Symbol.Captions[0].Font.Name)));
    // Baselines where the raster puts them: cell top plus the font's ascent.
    for (const TPictureCaption& caption : r.Symbol.Captions)
        EXPECT_TRUE(svg.contains(QStringLiteral("<text x=\"%1\" y=\"%2\"")
                                     .arg(caption.X)
                                     .arg(caption.Y + caption.Ascent)
                                     .toUtf8()));

    const QString pdf = PathOf("c.pdf");
    ASSERT_EQ(SavePicture(r.Raster, &r.Symbol, pdf, TVectorOptions{}), TSaveResult::Written);
    QByteArray fonts, text;
    ASSERT_TRUE(RunTool(QStringLiteral("pdffonts"), {pdf}, &fonts));
    EXPECT_TRUE(fonts.contains(" yes ")) << "font not embedded:\n" << fonts.toStdString();
    ASSERT_TRUE(RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &text));
    EXPECT_TRUE(text.contains("Print <R&D> \"sheet\"")) << text.toStdString();
    EXPECT_TRUE(QString::fromUtf8(text).contains(QStringLiteral("café (7)")));

    const std::string eps = WriteEps(r.Symbol);
    EXPECT_NE(eps.find("(caf\\351 \\(7\\)) show"), std::string::npos) << eps;
}

// Characters Latin-1 cannot hold (a dash, curly quotes, an emoji) are not
// turned into '?': the caption goes as glyph outlines, which Ghostscript
// draws where the raster has its text; without a renderer that gives
// outlines there is no file at all.
TEST_F(VectorOutputTest, EpsCaptionsBeyondLatin1AreOutlined)
{
    TQRCode code;
    code.SetTextRenderer(&TestTextRenderer());
    code.SetZoom(4);
    code.SetBottomCaption("A\u2014\u201CB\u201D \U0001F600");
    code.SetData(kPayload);
    const QImage raster = RasterImage(code.RenderBitmap()).copy();
    TSymbolPicture symbol = code.Picture();
    ASSERT_EQ(symbol.Captions.size(), size_t(1));

    const std::string eps = WriteEps(symbol);
    ASSERT_FALSE(eps.empty());
    EXPECT_EQ(eps.find('?'), std::string::npos) << "a character became '?'";
    EXPECT_EQ(eps.find(") show"), std::string::npos) << "the caption went as Latin-1 text";
    EXPECT_NE(eps.find("curveto"), std::string::npos);

    // Rendered smoothly at four times the size, the caption band holds about
    // the ink of the raster's text (summed darkness, per picture pixel).
    const QString file = PathOf("outlined.eps");
    const QString png = PathOf("outlined.png");
    ASSERT_TRUE(WriteAll(file, QByteArray::fromStdString(eps)));
    constexpr int kScale = 4;
    ASSERT_TRUE(RunTool(QStringLiteral("gs"),
                        {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                         QStringLiteral("-dNOPAUSE"), QStringLiteral("-dEPSCrop"), QStringLiteral("-dGraphicsAlphaBits=4"),
                         QStringLiteral("-sDEVICE=pnggray"), QStringLiteral("-r%1").arg(96 * kScale),
                         QStringLiteral("-o"), png, file}));
    const QImage page = QImage(png).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(page.size(), raster.size() * kScale);
    const TPictureCaption& band = symbol.Captions[0];
    const auto ink = [&](const QImage& image, int scale) {
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        double dark = 0;
        for (int y = band.Y * scale; y < (band.Y + band.Height) * scale; ++y)
            for (int x = 0; x < grey.width(); ++x) dark += 255 - grey.constScanLine(y)[x];
        return dark / (scale * scale * 255);
    };
    const double drawn = ink(raster, 1), rendered = ink(page, kScale);
    EXPECT_GT(drawn, 10);
    EXPECT_NEAR(rendered, drawn, drawn / 4) << "the outlined caption differs from the raster's";

    symbol.Text = nullptr;
    EXPECT_TRUE(WriteEps(symbol).empty());
    std::vector<std::uint8_t> bytes;
    std::string reason;
    const TPixels pixels{raster.constBits(), raster.width(), raster.height(), raster.bytesPerLine()};
    EXPECT_FALSE(EncodePicture(pixels, &symbol, TImageFormat::Eps, TVectorOptions{}, bytes, &reason));
    EXPECT_NE(reason.find("outlines"), std::string::npos) << reason;
}

// The family is a quoted CSS string inside an XML attribute: an apostrophe
// used to end the string early and leave the rest as CSS syntax.
TEST_F(VectorOutputTest, FontFamilyIsEscapedForCss)
{
    struct TCase {
        const char* Family;
        const char* Expected;  // the attribute as an XML reader gives it
    };
    const TCase cases[] = {
        {"O'Brien Sans", R"('O\'Brien Sans', sans-serif)"},
        {R"(Back\slash)", R"('Back\\slash', sans-serif)"},
        {R"(Say "Hi" <&>)", R"('Say \"Hi\" <&>', sans-serif)"},
        {"Two\nLines\x7f", R"('Two\a Lines\7f ', sans-serif)"},
        {"Caf\xc3\xa9", "'Caf\xc3\xa9', sans-serif"},
    };
    TRendered r = Render(3, true);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Family);
        r.Symbol.Captions[0].Font.Name = c.Family;
        QXmlStreamReader xml(QByteArray::fromStdString(WriteSvg(r.Symbol)));
        QString family;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("text") &&
                family.isEmpty())
                family = xml.attributes().value(QStringLiteral("font-family")).toString();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(family.toStdString(), c.Expected);
    }
}

// A version-40 symbol at the largest zoom stays a small file with one path.
TEST_F(VectorOutputTest, Version40SvgIsOnePathAndCompact)
{
    const TRendered r = Render(10, false, std::string(2000, 'x') + "v40", 40);
    ASSERT_EQ(r.Symbol.Modules, 177);
    const std::string svg = WriteSvg(r.Symbol);
    EXPECT_LT(svg.size(), 70u * 1024);
    EXPECT_EQ(QString::fromStdString(svg).count(QStringLiteral("<path")), 1);
    const QString file = PathOf("v40.svg");
    ASSERT_TRUE(WriteAll(file, QByteArray::fromStdString(svg)));
    const QImage native = RenderFile(kRenderers[0], file, r.Raster.size(), 1, PathOf("v40.png"));
    EXPECT_EQ(native, r.Raster.convertToFormat(QImage::Format_RGB32));
}

TEST_F(VectorOutputTest, PageIsThePictureInPoints)
{
    const TRendered r = Render(3, false, "v1");
    ASSERT_EQ(r.Raster.width(), 87);
    const std::string eps = WriteEps(r.Symbol);
    // 87 pixels at 96 dpi: 65.25 points, so a whole-point box of 66.
    EXPECT_NE(eps.find("%%BoundingBox: 0 0 66 66\n"), std::string::npos);
    EXPECT_NE(eps.find("%%HiResBoundingBox: 0 0 65.25 65.25\n"), std::string::npos);
    for (const bool captions : {false, true}) {
        const TRendered c = Render(3, captions);
        const QString pdf = PathOf(QStringLiteral("p%1.pdf").arg(captions));
        ASSERT_EQ(SavePicture(c.Raster, &c.Symbol, pdf, TVectorOptions{}), TSaveResult::Written);
        QByteArray info;
        ASSERT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf}, &info));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size: *([0-9.]+) x ([0-9.]+) pts")).match(QString::fromUtf8(info));
        ASSERT_TRUE(m.hasMatch()) << info.toStdString();
        EXPECT_NEAR(m.captured(1).toDouble(), c.Raster.width() * 0.75, 0.01);
        EXPECT_NEAR(m.captured(2).toDouble(), c.Raster.height() * 0.75, 0.01);
    }
}

int ReducedComponent(int c)
{
    return 51 * ((c + 3) / 51);
}

QRgb Reduced(QRgb rgb)
{
    return qRgb(ReducedComponent(qRed(rgb)), ReducedComponent(qGreen(rgb)), ReducedComponent(qBlue(rgb)));
}

// The value of a big-endian 32-bit field.
quint32 Big32(const QByteArray& bytes, qsizetype at)
{
    return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16) |
           (quint32(quint8(bytes[at + 2])) << 8) | quint8(bytes[at + 3]);
}

quint32 Little32(const QByteArray& bytes, qsizetype at)
{
    return quint8(bytes[at]) | (quint32(quint8(bytes[at + 1])) << 8) | (quint32(quint8(bytes[at + 2])) << 16) |
           (quint32(quint8(bytes[at + 3])) << 24);
}

// A module of 0.5 mm: every format at that size, to 0.1 mm.
TEST_F(VectorOutputTest, ChosenModuleSizeReachesEveryFormat)
{
    const TRendered r = Render(3, false, "v1");  // 29 modules, 87 pixels: 14.5 mm
    TVectorOptions options;
    options.PixelMm = 0.5 / 3;
    for (const char* name : {"s.svg", "s.pdf", "s.png", "s.bmp"})
        ASSERT_EQ(SavePicture(r.Raster, &r.Symbol, PathOf(name), options), TSaveResult::Written) << name;
    EXPECT_TRUE(ReadAll(PathOf("s.svg")).contains("width=\"14.5mm\" height=\"14.5mm\""));
    QByteArray info;
    ASSERT_TRUE(RunTool(QStringLiteral("pdfinfo"), {PathOf("s.pdf")}, &info));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size: *([0-9.]+) x ([0-9.]+) pts")).match(QString::fromUtf8(info));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, 14.5, 0.1);
    EXPECT_NEAR(m.captured(2).toDouble() * 25.4 / 72, 14.5, 0.1);
    // 87 pixels in 14.5 mm: 6000 pixels per metre, in PNG's pHYs and BMP's header.
    const QByteArray png = ReadAll(PathOf("s.png"));
    const qsizetype phys = png.indexOf("pHYs");
    ASSERT_GT(phys, 0);
    EXPECT_EQ(Big32(png, phys + 4), 6000u);
    EXPECT_EQ(Big32(png, phys + 8), 6000u);
    EXPECT_EQ(png[phys + 12], 1);  // per metre
    const QByteArray bmp = ReadAll(PathOf("s.bmp"));
    EXPECT_EQ(Little32(bmp, 38), 6000u);
    EXPECT_EQ(Little32(bmp, 42), 6000u);
    // The pixels are the raster's whatever the size.
    EXPECT_EQ(QImage(PathOf("s.png")).convertToFormat(QImage::Format_RGB32),
              r.Raster.convertToFormat(QImage::Format_RGB32));
}

TEST_F(VectorOutputTest, TransparentBackground)
{
    const TRendered r = Render(3, true);
    TVectorOptions options;
    options.Transparent = true;
    for (const char* name : {"t.png", "t.gif", "t.svg", "t.eps"})
        ASSERT_EQ(SavePicture(r.Raster, &r.Symbol, PathOf(name), options), TSaveResult::Written) << name;
    const QImage raster = r.Raster.convertToFormat(QImage::Format_RGB32);
    const QRgb back = qRgb(255, 255, 0);
    for (const char* name : {"t.png", "t.gif"}) {
        SCOPED_TRACE(name);
        const QImage image = QImage(PathOf(name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), raster.size());
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                // GIF's six-level palette also clears caption shades that
                // reduce to the background's entry.
                const QRgb pixel = raster.pixel(x, y);
                const bool background = std::string(name) == "t.gif" ? Reduced(pixel) == Reduced(back) : pixel == back;
                wrong += background ? alpha != 0 : alpha != 255;
            }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_FALSE(ReadAll(PathOf("t.svg")).contains("<rect"));
    EXPECT_FALSE(ReadAll(PathOf("t.eps")).contains("0 0 " + QByteArray::number(r.Raster.width()) + " " +
                                                    QByteArray::number(r.Raster.height()) + " rectfill"));
    // Still a symbol on white paper.
    const QImage svg = RenderFile(kRenderers[0], PathOf("t.svg"), r.Raster.size() * 2, 1, PathOf("t.svg.png"));
    QImage paper(svg.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, QImage(PathOf("t.svg.png")));
    ASSERT_TRUE(paper.save(PathOf("paper.png")));
    EXPECT_EQ(Zbar(PathOf("paper.png")), kPayload);
}

// A transparent PDF has no background to paint: rendered onto white paper,
// no pixel shows the background colour, yet the symbol still reads. Both PDF
// writers: ours (no captions) and the one that embeds the caption font.
TEST_F(VectorOutputTest, TransparentPdfDrawsNoBackground)
{
    const auto yellowPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                count += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 100;
            }
        return count;
    };
    for (const bool captions : {false, true})
        for (const bool transparent : {false, true}) {
            SCOPED_TRACE(std::string(captions ? "captions" : "no captions") + (transparent ? ", transparent" : ""));
            const TRendered r = Render(3, captions);
            TVectorOptions options;
            options.Transparent = transparent;
            const QString pdf = PathOf("t.pdf");
            ASSERT_EQ(SavePicture(r.Raster, &r.Symbol, pdf, options), TSaveResult::Written);
            const QImage page = RenderFile(kRenderers[2], pdf, r.Raster.size(), 1, PathOf("t.png"));
            ASSERT_FALSE(page.isNull());
            if (transparent) EXPECT_EQ(yellowPixels(page), 0);
            else EXPECT_GT(yellowPixels(page), page.width() * page.height() / 4);  // the check can see it
            EXPECT_EQ(Zbar(PathOf("t.png")), kPayload);
        }
}

// Red modules at half opacity on a yellow background at a quarter, as two
// renderers of our own files show them: rsvg-convert keeps the alpha,
// pdftoppm lays the page on white paper.
TEST_F(VectorOutputTest, ColoursWithAlpha)
{
    const TRendered r = Render(3, false);
    TVectorOptions options;
    options.ForeAlpha = 0x80;
    options.BackAlpha = 0x40;
    for (const char* name : {"a.svg", "a.pdf"})
        ASSERT_EQ(SavePicture(r.Raster, &r.Symbol, PathOf(name), options), TSaveResult::Written) << name;
    const QPoint module(r.Symbol.Left + 1, r.Symbol.Top + 1);  // inside the finder's corner module
    RenderFile(kRenderers[0], PathOf("a.svg"), r.Raster.size(), 1, PathOf("a.svg.png"));
    const QImage svg = QImage(PathOf("a.svg.png")).convertToFormat(QImage::Format_ARGB32);
    const auto near = [](int value, int expected) { return std::abs(value - expected) <= 3; };
    EXPECT_TRUE(near(qAlpha(svg.pixel(0, 0)), 0x40)) << qAlpha(svg.pixel(0, 0));
    // The modules lie over the background: 128 + 64 x (1 - 128 / 255) = 160.
    EXPECT_TRUE(near(qAlpha(svg.pixel(module)), 160)) << qAlpha(svg.pixel(module));
    // On white: yellow at 25 % gives (255, 255, 191); red at 50 % over that
    // gives (255, 128, 96).
    const QImage pdf = RenderFile(kRenderers[2], PathOf("a.pdf"), r.Raster.size(), 1, PathOf("a.pdf.png"));
    const QRgb paper = pdf.pixel(0, 0), dark = pdf.pixel(module);
    EXPECT_TRUE(near(qRed(paper), 255) && near(qGreen(paper), 255) && near(qBlue(paper), 191)) << std::hex << paper;
    EXPECT_TRUE(near(qRed(dark), 255) && near(qGreen(dark), 128) && near(qBlue(dark), 96)) << std::hex << dark;
}

// Plain data from anywhere: a matrix that does not match its size draws no
// modules instead of reading past it, and a picture with nothing still makes
// well-formed files.
TEST_F(VectorOutputTest, InconsistentGeometryDrawsNoModules)
{
    TSymbolPicture picture;
    picture.Width = picture.Height = 40;
    picture.Modules = 21;
    picture.Dark.assign(20, 1);
    EXPECT_TRUE(DarkRuns(picture).empty());
    picture.Captions.push_back({std::string("\x01\xff<", 3), 0, 0, 10, 10, 8, 8, TFont{}, {}});
    const QString file = PathOf("odd.svg");
    ASSERT_TRUE(WriteAll(file, QByteArray::fromStdString(WriteSvg(picture))));
    EXPECT_TRUE(QSvgRenderer(file).isValid());
    EXPECT_TRUE(RunTool(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), PathOf("odd.png"), file}));
}

}  // namespace
