// Caption text with the toolkit's fonts, drawn straight into the raster's rows.
#include "image/QtFont.h"
#include "image/QtRaster.h"

#include "image/ModuleShapes.h"
#include "image/Picture.h"
#include "image/VectorOutput.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace {

// The view's size is passed, so the text needs no terminating zero and any bytes past the view are
// never read.
QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The PostScript name of the font file that Qt draws the font with: Qt
// resolves families through the same font configuration, so the best match
// for the resolved family and style is that file.
std::string PostScriptName(const QFont& font)
{
    // QFontInfo reports the family and style Qt actually resolved, which may differ from the
    // requested ones, so fontconfig is asked about the font Qt draws with.
    const QFontInfo info(font);
    const QByteArray family = info.family().toUtf8();
    FcPattern* pattern = FcPatternCreate();
    // When the pattern cannot be made, the name is empty, as it is when nothing matches.
    if (pattern == nullptr) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, info.bold() ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, info.italic() ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // fontconfig matches only after the configuration's and the default substitutions fill in the
    // pattern, as a drawing client does before matching.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string name;
    FcChar8* value = nullptr;
    // The string points into match, so it is copied into name before match is destroyed; a font
    // without a PostScript name also leaves name empty.
    if (match != nullptr && FcPatternGetString(match, FC_POSTSCRIPT_NAME, 0, &value) == FcResultMatch)
        name = reinterpret_cast<const char*>(value);
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return name;
}

// Qt's PDF writer rounds the page to whole points and draws from the top of
// that page. Its box is rewritten in place to the exact width and height,
// keeping the top where Qt put it; spaces pad the text to its old length so
// no byte offset of the file moves. False when the box is not found.
bool FitMediaBox(QByteArray& pdf, double width, double height)
{
    // Only the first /MediaBox in the file is rewritten.
    const QByteArray key = "/MediaBox [";
    const qsizetype start = pdf.indexOf(key);
    const qsizetype end = start < 0 ? -1 : pdf.indexOf(']', start);
    if (end < 0) return false;
    // simplified trims the text and collapses runs of white space, so splitting on single spaces
    // yields just the numbers.
    const QList<QByteArray> values = pdf.mid(start + key.size(), end - start - key.size()).simplified().split(' ');
    bool ok = values.size() == 4;
    // Only the top is kept; the left becomes 0 and the bottom top - height, so with a top of 57
    // and a height of 56.5 the box reads 0 0.5000 width 57.
    const double top = ok ? values[3].toDouble(&ok) : 0;
    if (!ok) return false;
    const QByteArray box = "0 " + QByteArray::number(top - height, 'f', 4) + ' ' + QByteArray::number(width, 'f', 4) +
                           ' ' + QByteArray::number(top, 'g', 12);
    const qsizetype room = end - start - key.size();
    // The new text must fit in the old one's room, else the caller gets false rather than a file
    // whose offsets moved.
    if (box.size() > room) return false;
    pdf.replace(start + key.size(), room, box + QByteArray(room - box.size(), ' '));
    return true;
}

// A styled layer in picture pixels: one path, filled in one pass.
QPainterPath OutlinePath(const TOutline& outline, int left, int top, int zoom)
{
    QPainterPath path;
    // Winding fill lets overlapping shapes of one layer fill together instead of cancelling where
    // they overlap.
    path.setFillRule(Qt::WindingFill);
    // Outline points are in modules: with left 16 and zoom 4, a point at module 3 lands on pixel
    // 28.
    const auto at = [&](const TPathOp& op, int i) { return QPointF(left + op.X[i] * zoom, top + op.Y[i] * zoom); };
    for (const TPathOp& op : outline) {
        switch (op.Kind) {
        case TPathOp::Move: path.moveTo(at(op, 0)); break;
        case TPathOp::Line: path.lineTo(at(op, 0)); break;
        case TPathOp::Curve: path.cubicTo(at(op, 0), at(op, 1), at(op, 2)); break;
        case TPathOp::Close: path.closeSubpath(); break;
        }
    }
    return path;
}

}  // namespace

// Painting order matters: background, then logo, then the light modules over it, then the dark
// modules, then captions on top of everything.
void PaintPicture(QPainter& painter, const TSymbolPicture& picture, const TVectorOptions& options)
{
    const auto withAlpha = [](TColor color, std::uint8_t alpha) {
        QColor c = ToQColor(color);
        c.setAlpha(alpha);
        return c;
    };
    // A transparent picture paints no background at all, so the device's own shows through.
    if (!options.Transparent)
        painter.fillRect(QRectF(0, 0, picture.Width, picture.Height), withAlpha(picture.Back, options.BackAlpha));
    // A zoom below 1 is drawn as 1, so modules never collapse to nothing.
    const int zoom = std::max(picture.Zoom, 1);
    const TLogoRect logo = FitLogo(picture.Logo);
    // FitLogo giving an empty rectangle means no logo and no light-module patches are painted.
    if (logo.Width > 0 && logo.Height > 0) {
        // Straight alpha, as the logo is kept; the light alignment modules
        // under it are painted over it, the dark ones come with the modules.
        const TLogoImage& image = *picture.Logo.Image;
        // The QImage wraps the logo's bytes without copying; each row is Width * 4 bytes.
        const QImage pixels(image.Rgba.data(), image.Width, image.Height, image.Width * 4, QImage::Format_RGBA8888);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(logo.X, logo.Y, logo.Width, logo.Height), pixels);
        // Restoring turns smooth scaling off again before the module fills.
        painter.restore();
        // Light modules are filled with the background colour, fully opaque, whatever BackAlpha
        // is.
        for (const auto& [row, column] : picture.Logo.LightModules)
            painter.fillRect(QRectF(picture.Left + column * zoom, picture.Top + row * zoom, zoom, zoom),
                             ToQColor(picture.Back));
    }
    // Styled modules or finders go as two anti-aliased outline layers; plain squares go as one
    // unaliased path of row runs so edges land on pixel boundaries.
    if (picture.Style != TModuleStyle::Square || picture.Finder != TFinderStyle::Square) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        for (const TOutline& layer : {DataOutline(picture), FinderOutline(picture)})
            painter.fillPath(OutlinePath(layer, picture.Left, picture.Top, zoom),
                             withAlpha(picture.Fore, options.ForeAlpha));
        painter.restore();
    } else {
        QPainterPath modules;
        modules.setFillRule(Qt::WindingFill);
        // A run covers columns From up to To: From 2, To 5, zoom 4 and Left 8 give a rectangle
        // from x 16, 12 pixels wide.
        for (const TModuleRun& run : DarkRuns(picture))
            modules.addRect(picture.Left + run.From * zoom, picture.Top + run.Row * zoom, (run.To - run.From) * zoom,
                            zoom);
        painter.fillPath(modules, withAlpha(picture.Fore, options.ForeAlpha));
    }
    for (const TPictureCaption& caption : picture.Captions) {
        QFont font = ToQFont(caption.Font);
        // A caption's own pixel size overrides the one ToQFont derived from the font height.
        if (caption.PixelSize > 0) font.setPixelSize(caption.PixelSize);
        painter.setFont(font);
        painter.setPen(ToQColor(caption.Font.Color));
        // drawText takes a baseline point, so the caption's top Y is moved down by its ascent.
        painter.drawText(QPointF(caption.X, caption.Y + caption.Ascent), ToQString(caption.Text));
    }
}

TTextFacts TQtTextRenderer::Facts(const TFont& font)
{
    const QFont qfont = ToQFont(font);
    // pixelSize is -1 when the font height is 0, since ToQFont then sets no pixel size.
    return {QFontMetrics(qfont).ascent(), qfont.pixelSize(), PostScriptName(qfont)};
}

std::string TQtTextRenderer::PdfWithText(const TSymbolPicture& picture, const TVectorOptions& options)
{
    // An empty string means no PDF, here and on every failure below.
    if (picture.Width <= 0 || picture.Height <= 0) return {};
    const double mm = options.PixelMm > 0 ? options.PixelMm : kMmPerInch / kDefaultDpi;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("ovistrel"));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageSize(QPageSize(QSizeF(picture.Width * mm, picture.Height * mm), QPageSize::Millimeter,
                                     QString(), QPageSize::ExactMatch));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        // The picture's pixel grid, as the raster has it.
        const double scale = writer.resolution() * mm / kMmPerInch;
        painter.scale(scale, scale);
        PaintPicture(painter, picture, options);
        if (!painter.end()) return {};
    }
    // The size of one picture pixel in PDF points, giving the exact page size that FitMediaBox
    // writes.
    const double points = mm / kMmPerInch * kPointsPerInch;
    if (!FitMediaBox(bytes, picture.Width * points, picture.Height * points)) return {};
    return bytes.toStdString();
}

bool TQtTextRenderer::TextOutline(const TFont& font, int pixelSize, std::string_view text,
                                  std::vector<TOutlineElement>& outline)
{
    QFont qfont = ToQFont(font);
    if (pixelSize > 0) qfont.setPixelSize(pixelSize);
    QPainterPath path;
    path.addText(0, 0, qfont, ToQString(text));
    outline.clear();
    outline.reserve(static_cast<std::size_t>(path.elementCount()));
    // Each subpath is closed before the next move and at the end, with no Close doubled.
    const auto close = [&] {
        if (!outline.empty() && outline.back().Kind != TOutlineElement::Close) outline.push_back({TOutlineElement::Close});
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        TOutlineElement element;
        if (e.isMoveTo()) {
            close();
            element.Kind = TOutlineElement::Move;
        } else if (e.isLineTo()) {
            element.Kind = TOutlineElement::Line;
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            // A curve is its first control point followed by two data elements.
            element.Kind = TOutlineElement::Curve;
            for (int k = 0; k < 3; ++k) {
                const QPainterPath::Element point = path.elementAt(i + k);
                element.X[k] = static_cast<float>(point.x);
                element.Y[k] = static_cast<float>(point.y);
            }
            outline.push_back(element);
            i += 2;
            continue;
        } else {
            // Curve data elements not taken with a curve are skipped.
            continue;
        }
        element.X[0] = static_cast<float>(e.x);
        element.Y[0] = static_cast<float>(e.y);
        outline.push_back(element);
    }
    close();
    return true;
}

int TQtTextRenderer::TextWidth(const TFont& font, std::string_view text)
{
    return QFontMetrics(ToQFont(font)).horizontalAdvance(ToQString(text));
}

int TQtTextRenderer::TextHeight(const TFont& font, std::string_view)
{
    // The text is ignored: every text gets the font's full line height.
    return QFontMetrics(ToQFont(font)).height();
}

std::string TQtTextRenderer::DrawText(std::uint8_t* bits, int width, int height, std::ptrdiff_t stride, int x, int y,
                                      const TFont& font, std::string_view text)
{
    // An empty string is success; nothing is drawn on an empty target.
    if (bits == nullptr || width <= 0 || height <= 0) return {};
    // The QImage paints straight into the caller's rows; the painter ends when it goes out of
    // scope.
    QImage target(bits, width, height, static_cast<qsizetype>(stride), QImage::Format_RGB888);
    const QFont qfont = ToQFont(font);
    QPainter painter;
    if (!painter.begin(&target)) return "the toolkit cannot paint on the picture";
    painter.setFont(qfont);
    painter.setPen(ToQColor(font.Color));
    // y is the top of the text, so the ascent is added to reach the baseline.
    painter.drawText(x, y + QFontMetrics(qfont).ascent(), ToQString(text));
    return {};
}

