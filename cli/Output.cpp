/*
 * Writes the rendered symbol as a picture to a path, into an open folder or onto a stream, and
 * proposes a file name for a content kind. Each writer first refuses alpha settings the format
 * cannot hold, then builds the geometry the format needs and hands it to the encoder with the
 * bitmap's pixels. Errors come back through an optional string pointer and a false return.
 */
#include "cli/Output.h"

#include "content/FileName.h"
#include "component/QRCode.h"
#include "image/ImageFile.h"
#include "image/Raster.h"

namespace {

// The geometry where it is needed: the drawings, the colours of a raster
// with alpha, and every picture the component did not draw.
TSymbolPicture Geometry(const TQRCode& code, TImageFormat format, const TVectorOptions& vector)
{
    const bool alpha = vector.Transparent || vector.ForeAlpha != 0xFF || vector.BackAlpha != 0xFF;
    // Vector formats, any alpha or a geometry-only component get the code's picture; an opaque
    // raster such as PNG from a drawn component gets an empty picture beside the pixels.
    return IsVectorFormat(format) || alpha || code.GeometryOnly() ? code.Picture() : TSymbolPicture{};
}

}  // namespace

bool WritePictureFile(TQRCode& code, TImageFormat format, const TVectorOptions& vector, const std::string& path,
                      std::string* error)
{
    // Checked before any encoding, so a refused combination creates or replaces no file.
    std::string reason = AlphaRefusal(format, vector.ForeAlpha, vector.BackAlpha);
    if (!reason.empty()) {
        if (error != nullptr) *error = reason;
        return false;
    }
    const TSymbolPicture symbol = Geometry(code, format, vector);
    if (SavePictureAs(code.GetBitmap().Pixels(), &symbol, path, format, vector, &reason) ==
        TSaveResult::Written)
        return true;
    // A writer that failed without a reason still yields a message that names the path.
    if (error != nullptr) *error = reason.empty() ? "cannot write '" + path + "'" : reason;
    return false;
}

bool WritePictureInFolder(TQRCode& code, TImageFormat format, const TVectorOptions& vector, int folder,
                          const std::string& name, const std::string& shown, std::string* error, bool flushNew)
{
    if (std::string refusal = AlphaRefusal(format, vector.ForeAlpha, vector.BackAlpha); !refusal.empty()) {
        if (error != nullptr) *error = refusal;
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::string reason;
    const TSymbolPicture symbol = Geometry(code, format, vector);
    // The folder write runs only after encoding succeeded, and both steps report into the same
    // reason.
    if (EncodePicture(code.GetBitmap().Pixels(), &symbol, format, vector, bytes, &reason) &&
        WriteFileInFolder(folder, name, bytes, &reason, flushNew))
        return true;
    // Unlike the path writer, the message always carries the shown name, even when the reason is
    // empty.
    if (error != nullptr) *error = "Cannot write \"" + shown + "\": " + reason;
    return false;
}

bool WritePictureStream(TQRCode& code, TImageFormat format, const TVectorOptions& vector, std::ostream& out,
                        std::string* error)
{
    if (std::string refusal = AlphaRefusal(format, vector.ForeAlpha, vector.BackAlpha); !refusal.empty()) {
        if (error != nullptr) *error = refusal;
        return false;
    }
    std::vector<std::uint8_t> bytes;
    const TSymbolPicture symbol = Geometry(code, format, vector);
    // The encoder writes its reason directly into *error, which may be null.
    if (!EncodePicture(code.GetBitmap().Pixels(), &symbol, format, vector, bytes, error)) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // Flushing first makes a failed write or flush both show in the stream state.
    if (!out) {
        if (error != nullptr) *error = "cannot write to standard output";
        return false;
    }
    return true;
}

std::string ProposedFileName(TContentKind kind, const TContentFields& fields)
{
    // The kind passes as its integer value.
    return SuggestFileName(static_cast<int>(kind), fields);
}
