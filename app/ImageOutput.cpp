#include "app/ImageOutput.h"
#include "app/SettingsFile.h"
#include "content/Content.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// ---------------------------------------------------------------------------
// File name proposal
// ---------------------------------------------------------------------------

std::string MakeFileName(std::string_view text)
{
    // Every character touched here is ASCII, and in UTF-8 ASCII bytes never
    // occur inside a longer sequence, so working on bytes is safe.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);

    std::string name;
    name.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '"':
        case '\n':
            break;
        case '\r': case ' ':
        case '*': case '/': case ':': case '<': case '>': case '?': case '\\': case '|':
            name += '_';
            break;
        default:
            name += c;
        }
    }

    // Cut before the first byte of the 26th character; continuation bytes
    // (10xxxxxx) belong to the character before them.
    int chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        if (++chars > kMaxFileNameChars) {
            name.resize(i);
            break;
        }
    }
    return name;
}

std::string SuggestFileName(int kind, const TContentFields& fields)
{
    switch (static_cast<TContentKind>(kind)) {
    case TContentKind::Text: return MakeFileName(fields.Memo);
    case TContentKind::Sms: return "SMS_" + MakeFileName(fields.SmsTel + "_" + fields.SmsText);
    case TContentKind::Phone: return "Tel_" + MakeFileName(fields.Phone);
    case TContentKind::EMail: return "Mail_" + MakeFileName(fields.EMail);
    case TContentKind::Contact: return "Contact_" + MakeFileName(fields.MeName);
    case TContentKind::Url: return "URL_" + MakeFileName(fields.URL);
    case TContentKind::Geo: return "Geo_" + MakeFileName(fields.Longitude);
    case TContentKind::WiFi: return "WIFI_" + MakeFileName(fields.WiFiSSID);
    }
    return {};
}

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

namespace {

QString WriteError(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
}

// Encoded file contents, or the reason why there are none.
struct TEncoded {
    QByteArray Bytes;
    QString Error;
};

TEncoded EncodeWithQt(const QImage& picture, const char* format)
{
    TEncoded result;
    QBuffer buffer(&result.Bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture)) result.Error = writer.errorString();
    return result;
}

// Qt writes a picture without alpha as a 24-bit BMP; converting first also
// drops any alpha channel, so the file is always 24 bits per pixel.
TEncoded EncodeBmp(const QImage& picture)
{
    return EncodeWithQt(picture.convertToFormat(QImage::Format_RGB888), "bmp");
}

// Six levels per component: 0, 51, 102, 153, 204, 255. A component c maps to
// level (c + 3) / 51, so 0..47 -> 0, 48..98 -> 51, ... 252..255 -> 255.
constexpr int kGifLevels = 6;
constexpr int kGifLevelStep = 51;
constexpr int kGifColorCount = 256;  // 216 used, the rest black

constexpr int GifLevel(int component)
{
    return (component + 3) / kGifLevelStep;
}
static_assert(GifLevel(0) == 0 && GifLevel(47) == 0 && GifLevel(48) == 1 && GifLevel(128) == 2);
static_assert(GifLevel(251) == 4 && GifLevel(252) == 5 && GifLevel(255) == 5);

// giflib has no text for some codes (0 among them); never leave the reason empty.
QString GifError(int code)
{
    const char* text = GifErrorString(code);
    return text != nullptr ? QString::fromUtf8(text) : QStringLiteral("GIF encoder error %1").arg(code);
}

int GifWrite(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

TEncoded EncodeGif(const QImage& source)
{
    TEncoded result;
    // GIF stores sizes in 16 bits.
    if (source.width() > 0xFFFF || source.height() > 0xFFFF) {
        result.Error = QStringLiteral("The picture is too large for a GIF file");
        return result;
    }
    const QImage picture = source.convertToFormat(QImage::Format_RGB888);

    std::array<GifColorType, kGifColorCount> colors{};
    for (int r = 0; r < kGifLevels; ++r)
        for (int g = 0; g < kGifLevels; ++g)
            for (int b = 0; b < kGifLevels; ++b) {
                GifColorType& color = colors[static_cast<std::size_t>((r * kGifLevels + g) * kGifLevels + b)];
                color.Red = static_cast<GifByteType>(r * kGifLevelStep);
                color.Green = static_cast<GifByteType>(g * kGifLevelStep);
                color.Blue = static_cast<GifByteType>(b * kGifLevelStep);
            }

    int code = 0;
    GifFileType* gif = EGifOpen(&result.Bytes, GifWrite, &code);
    if (gif == nullptr) {
        result.Error = GifError(code);
        return result;
    }
    ColorMapObject* map = GifMakeMapObject(kGifColorCount, colors.data());
    bool ok = map != nullptr &&
              EGifPutScreenDesc(gif, picture.width(), picture.height(), 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, picture.width(), picture.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(picture.width()));
    for (int y = 0; ok && y < picture.height(); ++y) {
        const uchar* pixel = picture.constScanLine(y);
        for (GifPixelType& index : line) {
            index = static_cast<GifPixelType>((GifLevel(pixel[0]) * kGifLevels + GifLevel(pixel[1])) * kGifLevels +
                                              GifLevel(pixel[2]));
            pixel += 3;
        }
        ok = EGifPutLine(gif, line.data(), picture.width()) == GIF_OK;
    }
    if (!ok) code = gif->Error;
    GifFreeMapObject(map);
    // Closing writes the trailer and frees gif on every path.
    int closeCode = 0;
    if (EGifCloseFile(gif, &closeCode) != GIF_OK && ok) {
        ok = false;
        code = closeCode;
    }
    if (!ok) {
        result.Bytes.clear();
        result.Error = GifError(code);
    }
    return result;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // Qt's commit() misses a failure of the final buffer flush (a full disk
    // would leave a truncated file in place of the old one), so flush first.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    if (error != nullptr) *error = WriteError(path, file.errorString());
    return false;
}

}  // namespace

TImageFormat ImageFormatOf(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return TImageFormat::None;
    const QStringView extension = QStringView(name).mid(dot);
    if (extension.compare(QLatin1String(".png"), Qt::CaseInsensitive) == 0) return TImageFormat::Png;
    if (extension.compare(QLatin1String(".gif"), Qt::CaseInsensitive) == 0) return TImageFormat::Gif;
    if (extension.compare(QLatin1String(".bmp"), Qt::CaseInsensitive) == 0) return TImageFormat::Bmp;
    return TImageFormat::None;
}

QByteArray EncodeImage(const QImage& picture, TImageFormat format, QString* error)
{
    TEncoded encoded;
    if (picture.isNull())
        encoded.Error = QStringLiteral("There is no picture");
    else if (format == TImageFormat::Png)
        encoded = EncodeWithQt(picture, "png");
    else if (format == TImageFormat::Gif)
        encoded = EncodeGif(picture);
    else if (format == TImageFormat::Bmp)
        encoded = EncodeBmp(picture);
    else
        encoded.Error = QStringLiteral("No picture format chosen");
    if (!encoded.Error.isEmpty()) {
        if (error != nullptr) *error = encoded.Error;
        return {};
    }
    return encoded.Bytes;
}

TSaveResult SaveImageAs(const QImage& picture, const QString& path, TImageFormat format, QString* error)
{
    if (format == TImageFormat::None) return TSaveResult::UnknownExtension;
    QString reason;
    const QByteArray bytes = EncodeImage(picture, format, &reason);
    if (!reason.isEmpty()) {
        if (error != nullptr) *error = WriteError(path, reason);
        return TSaveResult::Failed;
    }
    return WriteWholeFile(path, bytes, error) ? TSaveResult::Written : TSaveResult::Failed;
}

TSaveResult SaveImage(const QImage& picture, const QString& path, QString* error)
{
    return SaveImageAs(picture, path, ImageFormatOf(path), error);
}

// ---------------------------------------------------------------------------
// Clipboard and printer
// ---------------------------------------------------------------------------

bool CopyImageToClipboard(const QImage& picture)
{
    if (picture.isNull() || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    clipboard->clear();
    clipboard->setImage(picture);
    return true;
}

namespace {

constexpr int kDefaultPixelsPerInch = 96;

int ScreenPixelsPerInch()
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (screen == nullptr) return kDefaultPixelsPerInch;
    return std::max(1, static_cast<int>(std::lround(screen->logicalDotsPerInch())));
}

}  // namespace

bool PrintGraphic(QPrinter& printer, const QImage& graphic, int pixelsPerInch, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error != nullptr) *error = reason;
        return false;
    };
    if (graphic.isNull()) return fail(QStringLiteral("There is no picture to print"));
    if (pixelsPerInch < 1) pixelsPerInch = ScreenPixelsPerInch();

    printer.setDocName(ExeBaseName());
    const QString target = printer.outputFileName().isEmpty() ? printer.printerName()
                                                              : QDir::toNativeSeparators(printer.outputFileName());
    QPainter painter;
    if (!painter.begin(&printer)) return fail(QStringLiteral("Cannot start printing on \"%1\"").arg(target));

    const int factorX = std::max(1, printer.logicalDpiX() / pixelsPerInch);
    const int factorY = std::max(1, printer.logicalDpiY() / pixelsPerInch);
    // Whole printer dots per pixel and no smoothing keep the modules sharp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, graphic.width() * factorX, graphic.height() * factorY), graphic);
    if (!painter.end()) return fail(QStringLiteral("Printing on \"%1\" failed").arg(target));
    return true;
}
