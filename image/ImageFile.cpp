// Choosing the writer by extension, and the all-or-nothing file write.
#include "image/ImageFile.h"

#include "encoder/QRCode.h"
#include "image/SymbolRows.h"
#include "image/TextRenderer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

bool Fail(std::string* reason, int code)
{
    if (reason != nullptr) *reason = std::strerror(code);
    return false;
}

bool WriteAll(int fd, const std::uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

TImageFormat ImageFormatOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return TImageFormat::None;
    const std::string_view extension = name.substr(dot);
    if (EqualsIgnoringCase(extension, ".png")) return TImageFormat::Png;
    if (EqualsIgnoringCase(extension, ".gif")) return TImageFormat::Gif;
    if (EqualsIgnoringCase(extension, ".bmp")) return TImageFormat::Bmp;
    if (EqualsIgnoringCase(extension, ".svg")) return TImageFormat::Svg;
    if (EqualsIgnoringCase(extension, ".pdf")) return TImageFormat::Pdf;
    if (EqualsIgnoringCase(extension, ".eps")) return TImageFormat::Eps;
    return TImageFormat::None;
}

bool IsVectorFormat(TImageFormat format)
{
    return format == TImageFormat::Svg || format == TImageFormat::Pdf || format == TImageFormat::Eps;
}

// Writes into an existing device, FIFO or socket where it stands: renaming a
// new file over it would swap a device node or a pipe for a plain file.
bool WriteInPlace(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* reason)
{
    // Non-blocking open: a FIFO without a reader fails at once (ENXIO)
    // instead of hanging the save.
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Fail(reason, errno);
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const bool written = WriteAll(fd, bytes.data(), bytes.size());
    int code = written ? 0 : errno;
    if (close(fd) != 0 && code == 0 && errno != EINTR) code = errno;
    return code == 0 ? true : Fail(reason, code);
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* reason)
{
    // Replace what a symbolic link points to, not the link.
    std::string target = path;
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) != nullptr) target = resolved;
    }
    struct stat existing {};
    if (stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode)) return Fail(reason, EISDIR);
        return WriteInPlace(target, bytes, reason);
    }
    // A fresh name beside the target; O_EXCL never reuses someone's file, and
    // the mode 0666 goes through the umask like any new file's. A replaced
    // file's permissions carry over.
    static unsigned counter = 0;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Fail(reason, errno);
    }
    if (fd < 0) return Fail(reason, EEXIST);
    struct stat old {};
    if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);
    const bool written = WriteAll(fd, bytes.data(), bytes.size());
    int code = written ? 0 : errno;
    if (close(fd) != 0 && code == 0) code = errno;
    if (code == 0 && rename(temporary.c_str(), target.c_str()) != 0) code = errno;
    if (code == 0) return true;
    unlink(temporary.c_str());
    return Fail(reason, code);
}

bool EncodeImage(const TPixels& picture, TImageFormat format, std::vector<std::uint8_t>& bytes, std::string* reason)
{
    bytes.clear();
    if (picture.IsEmpty()) {
        if (reason != nullptr) *reason = "There is no picture";
        return false;
    }
    switch (format) {
    case TImageFormat::Png: return EncodePng(picture, bytes, reason);
    case TImageFormat::Gif: return EncodeGif(picture, bytes, reason);
    case TImageFormat::Bmp: return EncodeBmp(picture, bytes, reason);
    case TImageFormat::Svg:
    case TImageFormat::Pdf:
    case TImageFormat::Eps:
        if (reason != nullptr) *reason = "A drawing needs the symbol, not only its pixels";
        return false;
    case TImageFormat::None: break;
    }
    if (reason != nullptr) *reason = "No picture format chosen";
    return false;
}

TRasterExtras RasterExtras(const TVectorOptions& options, TColor background, TColor foreground)
{
    TRasterExtras extras;
    const double mm = options.PixelMm > 0 && std::isfinite(options.PixelMm) ? options.PixelMm : kMmPerInch / kDefaultDpi;
    extras.PixelsPerMetre = static_cast<int>(std::clamp(std::lround(1000.0 / mm), 1L, 0x7FFFFFFFL));
    extras.Transparent = options.Transparent;
    extras.TransparentColor = background;
    extras.ForeColor = foreground;
    extras.ForeAlpha = options.ForeAlpha;
    extras.BackAlpha = options.BackAlpha;
    return extras;
}

bool EncodePicture(const TPixels& raster, const TSymbolPicture* symbol, TImageFormat format,
                   const TVectorOptions& options, std::vector<std::uint8_t>& bytes, std::string* reason)
{
    if (!IsVectorFormat(format)) {
        bytes.clear();
        // A host that drew no pixels gives the geometry instead.
        const bool fromGeometry = raster.IsEmpty() && symbol != nullptr && symbol->Width > 0 &&
                                  symbol->Height > 0 && symbol->Captions.empty();
        if (raster.IsEmpty() && !fromGeometry) {
            if (reason != nullptr) *reason = "There is no picture";
            return false;
        }
        TVectorOptions rasterOptions = options;
        // The colours with alpha are the geometry's; without it, none.
        rasterOptions.Transparent = options.Transparent && symbol != nullptr;
        if (symbol == nullptr) rasterOptions.ForeAlpha = rasterOptions.BackAlpha = 0xFF;
        const TRasterExtras extras = RasterExtras(rasterOptions, symbol != nullptr ? symbol->Back : clWhite,
                                                  symbol != nullptr ? symbol->Fore : clBlack);
        if (fromGeometry) {
            if (format == TImageFormat::Png) return EncodePng(*symbol, bytes, reason, extras);
            // The other writers take whole pictures: draw it once.
            if (symbol->Width > kMaxPictureSide || symbol->Height > kMaxPictureSide ||
                std::int64_t{symbol->Width} * symbol->Height > kMaxPicturePixels) {
                if (reason != nullptr) *reason = "The picture is too large";
                return false;
            }
            TSymbolRows rows(*symbol);
            const size_t stride = static_cast<size_t>(symbol->Width) * 3;
            std::vector<std::uint8_t> pixels(stride * static_cast<size_t>(symbol->Height));
            for (int y = 0; y < symbol->Height; ++y)
                std::memcpy(pixels.data() + stride * static_cast<size_t>(y), rows.Row(y), stride);
            const TPixels drawn{pixels.data(), symbol->Width, symbol->Height, static_cast<std::ptrdiff_t>(stride)};
            return EncodePicture(drawn, symbol, format, options, bytes, reason);
        }
        if (format == TImageFormat::Png) return EncodePng(raster, bytes, reason, extras);
        if (format == TImageFormat::Gif) return EncodeGif(raster, bytes, reason, extras);
        if (format == TImageFormat::Bmp) return EncodeBmp(raster, bytes, reason, extras);
        return EncodeImage(raster, format, bytes, reason);
    }
    bytes.clear();
    if (symbol == nullptr || symbol->Width <= 0 || symbol->Height <= 0) {
        if (reason != nullptr) *reason = "There is no picture";
        return false;
    }
    std::string text;
    if (format == TImageFormat::Svg) {
        text = WriteSvg(*symbol, options);
    } else if (format == TImageFormat::Eps) {
        text = WriteEps(*symbol, options);
    } else if (symbol->Captions.empty()) {
        text = WritePdf(*symbol, options);
    } else {
        TTextRenderer* renderer = CurrentTextRenderer();
        if (renderer != nullptr) text = renderer->PdfWithText(*symbol, options);
        if (text.empty()) {
            if (reason != nullptr) *reason = "No PDF writer for the captions' text";
            return false;
        }
    }
    bytes.assign(text.begin(), text.end());
    return true;
}

TSaveResult SavePictureAs(const TPixels& raster, const TSymbolPicture* symbol, const std::string& path,
                          TImageFormat format, const TVectorOptions& options, std::string* error)
{
    if (format == TImageFormat::None) return TSaveResult::UnknownExtension;
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (EncodePicture(raster, symbol, format, options, bytes, &reason) && WriteFileAtomically(path, bytes, &reason))
        return TSaveResult::Written;
    if (error != nullptr) *error = "Cannot write \"" + path + "\": " + reason;
    return TSaveResult::Failed;
}

TSaveResult SaveImageAs(const TPixels& picture, const std::string& path, TImageFormat format, std::string* error)
{
    if (format == TImageFormat::None) return TSaveResult::UnknownExtension;
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (EncodeImage(picture, format, bytes, &reason) && WriteFileAtomically(path, bytes, &reason))
        return TSaveResult::Written;
    if (error != nullptr) *error = "Cannot write \"" + path + "\": " + reason;
    return TSaveResult::Failed;
}

TSaveResult SaveImage(const TPixels& picture, const std::string& path, std::string* error)
{
    return SaveImageAs(picture, path, ImageFormatOf(path), error);
}
