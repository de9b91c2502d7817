// Choosing the writer by extension, and the all-or-nothing file write.
#include "image/ImageFile.h"

#include "image/Geometry.h"
#include "image/SymbolRows.h"
#include "image/TextRenderer.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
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

constexpr TImageFormatInfo kImageFormats[] = {
    {TImageFormat::Bmp, "BMP", "bmp", "Bitmaps (*.bmp)"},
    {TImageFormat::Gif, "GIF", "gif", "GIF Image (*.gif)"},
    {TImageFormat::Png, "PNG", "png", "PNG Image (*.png)"},
    {TImageFormat::Svg, "SVG", "svg", "SVG Drawing (*.svg)"},
    {TImageFormat::Pdf, "PDF", "pdf", "PDF Document (*.pdf)"},
    {TImageFormat::Eps, "EPS", "eps", "Encapsulated PostScript (*.eps)"},
};

std::span<const TImageFormatInfo> ImageFormats() { return kImageFormats; }

TImageFormat ImageFormatBySuffix(std::string_view suffix)
{
    for (const TImageFormatInfo& format : kImageFormats)
        if (EqualsIgnoringCase(suffix, format.Suffix)) return format.Format;
    return TImageFormat::None;
}

const char* ImageFormatSuffix(TImageFormat format)
{
    for (const TImageFormatInfo& info : kImageFormats)
        if (info.Format == format) return info.Suffix;
    return "?";
}

TImageFormat ImageFormatOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? TImageFormat::None : ImageFormatBySuffix(name.substr(dot + 1));
}

bool IsVectorFormat(TImageFormat format)
{
    return format == TImageFormat::Svg || format == TImageFormat::Pdf || format == TImageFormat::Eps;
}

namespace {

// The temporary file being written, for the signal handler to remove. Set
// and cleared only while the signals are blocked, so the handler never sees
// half of it; a thread that finds it taken by another writes unregistered.
std::atomic<bool> gRegistrationTaken{false};
volatile std::sig_atomic_t gHaveTemporary = 0;
int gTemporaryFolder = AT_FDCWD;
char gTemporaryName[64];

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

class TSignalsBlocked {
public:
    TSignalsBlocked()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : kCleanupSignals) sigaddset(&set, sig);
        pthread_sigmask(SIG_BLOCK, &set, &FSaved);
    }
    ~TSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &FSaved, nullptr); }
    TSignalsBlocked(const TSignalsBlocked&) = delete;
    TSignalsBlocked& operator=(const TSignalsBlocked&) = delete;

private:
    sigset_t FSaved;
};

extern "C" void RemoveTemporaryAndDie(int sig)
{
    if (gHaveTemporary) unlinkat(gTemporaryFolder, gTemporaryName, 0);
    // SA_RESETHAND put the default action back: the signal ends the process
    // once this handler returns, with the status a shell expects.
    raise(sig);
}

// Writes into an existing device, FIFO or socket where it stands: renaming a
// new file over it would swap a device node or a pipe for a plain file.
bool WriteInPlace(int folder, const std::string& name, const std::vector<std::uint8_t>& bytes, std::string* reason)
{
    // Non-blocking open: a FIFO without a reader fails at once (ENXIO)
    // instead of hanging the save.
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return Fail(reason, errno);
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const bool written = WriteAll(fd, bytes.data(), bytes.size());
    int code = written ? 0 : errno;
    if (close(fd) != 0 && code == 0 && errno != EINTR) code = errno;
    return code == 0 ? true : Fail(reason, code);
}

// No write permission for anyone, or none for this user: refused as cp
// refuses it, although renaming over it would work.
bool WriteProtected(int folder, const std::string& name, const struct stat& file)
{
    return (file.st_mode & 0222) == 0 || faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0;
}

bool ReplaceInFolder(int folder, const std::string& name, const std::vector<std::uint8_t>& bytes,
                     std::string* reason, bool flushNew = true)
{
    if (name.empty() || name == "." || name == "..") return Fail(reason, EISDIR);
    struct stat existing {};
    const bool exists = fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) return Fail(reason, errno);
    const bool regular = exists && S_ISREG(existing.st_mode);
    if (exists && S_ISDIR(existing.st_mode)) return Fail(reason, EISDIR);
    if (exists && !regular && !S_ISLNK(existing.st_mode)) return WriteInPlace(folder, name, bytes, reason);
    if (regular && WriteProtected(folder, name, existing)) {
        if (reason != nullptr) *reason = std::string(std::strerror(EACCES)) + ": the file is write-protected";
        return false;
    }

    // A short fresh name beside the target, so any legal target name works;
    // O_EXCL never reuses someone's file, and the mode 0666 goes through the
    // umask like any new file's. A replaced file's permissions carry over.
    static std::atomic<unsigned> counter{0};
    char temporary[sizeof gTemporaryName];
    bool registered = false;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        std::snprintf(temporary, sizeof temporary, ".ovistrel-%ld-%u.tmp", static_cast<long>(getpid()), ++counter);
        const TSignalsBlocked blocked;
        fd = openat(folder, temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) return Fail(reason, errno);
        if (fd >= 0 && !gRegistrationTaken.exchange(true)) {
            std::memcpy(gTemporaryName, temporary, sizeof temporary);
            gTemporaryFolder = folder;
            gHaveTemporary = 1;
            registered = true;
        }
    }
    if (fd < 0) return Fail(reason, EEXIST);
    if (regular) fchmod(fd, existing.st_mode & 07777);
    const bool written = WriteAll(fd, bytes.data(), bytes.size());
    int code = written ? 0 : errno;
    // On disk before it takes the target's name, so a power cut leaves the
    // old file or the whole new one.
    const bool flush = regular || flushNew;
    if (code == 0 && flush && fsync(fd) != 0 && errno != EINVAL) code = errno;
    if (close(fd) != 0 && code == 0 && errno != EINTR) code = errno;
    {
        const TSignalsBlocked blocked;
        if (code == 0 && renameat(folder, temporary, folder, name.c_str()) != 0) code = errno;
        if (code != 0) unlinkat(folder, temporary, 0);
        if (registered) {
            gHaveTemporary = 0;
            gRegistrationTaken = false;
        }
    }
    if (code != 0) return Fail(reason, code);
    // The rename itself on disk (the old file or the new one is there either
    // way). Nothing is left to undo if this fails.
    if (flushNew) fsync(folder);
    return true;
}

// The folder to write in: opened for reading where possible, so it can be
// flushed; a folder the user may only write into and enter is used by path.
int OpenFolder(const std::string& folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return fd;
}

}  // namespace

void RemoveTemporaryFilesOnSignals()
{
    for (int sig : kCleanupSignals) {
        struct sigaction current {};
        // A signal the parent ignores (nohup, a background job) stays ignored.
        if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndDie;
        sigemptyset(&action.sa_mask);
        for (int other : kCleanupSignals) sigaddset(&action.sa_mask, other);
        action.sa_flags = SA_RESETHAND;
        sigaction(sig, &action, nullptr);
    }
}

int OpenOutputFolder(const std::string& folder) { return OpenFolder(folder); }

bool WriteFileInFolder(int folder, const std::string& name, const std::vector<std::uint8_t>& bytes,
                       std::string* reason, bool flushNew)
{
    return ReplaceInFolder(folder, name, bytes, reason, flushNew);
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
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const int fd = OpenFolder(folder);
    if (fd < 0) return Fail(reason, errno);
    const bool written = ReplaceInFolder(fd, name, bytes, reason);
    close(fd);
    return written;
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
        // Styled modules and a logo exist only as drawn pixels.
        const bool fromGeometry = raster.IsEmpty() && symbol != nullptr && symbol->Width > 0 &&
                                  symbol->Height > 0 && symbol->Captions.empty() && !symbol->Logo.Image &&
                                  symbol->Style == TModuleStyle::Square && symbol->Finder == TFinderStyle::Square;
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
        if (text.empty()) {
            if (reason != nullptr)
                *reason = "The caption has characters that EPS text cannot hold, and no font engine is at hand to draw "
                          "them as outlines";
            return false;
        }
    } else if (symbol->Captions.empty()) {
        text = WritePdf(*symbol, options);
    } else {
        if (symbol->Text != nullptr) text = symbol->Text->PdfWithText(*symbol, options);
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
