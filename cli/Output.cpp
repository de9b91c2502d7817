#include "cli/Output.h"

#include "content/FileName.h"
#include "image/ImageFile.h"
#include "image/Raster.h"

namespace {

TImageFormat WriterFormat(TPictureFormat format)
{
    switch (format) {
    case TPictureFormat::Png: return TImageFormat::Png;
    case TPictureFormat::Gif: return TImageFormat::Gif;
    case TPictureFormat::Bmp: return TImageFormat::Bmp;
    case TPictureFormat::None: break;
    }
    return TImageFormat::None;
}

}  // namespace

bool WritePictureFile(const TRaster& raster, TPictureFormat format, const std::string& path, std::string* error)
{
    std::string reason;
    if (SaveImageAs(raster.Pixels(), path, WriterFormat(format), &reason) == TSaveResult::Written) return true;
    if (error != nullptr) *error = reason.empty() ? "cannot write '" + path + "'" : reason;
    return false;
}

bool WritePictureStream(const TRaster& raster, TPictureFormat format, std::ostream& out, std::string* error)
{
    std::vector<std::uint8_t> bytes;
    if (!EncodeImage(raster.Pixels(), WriterFormat(format), bytes, error)) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
        if (error != nullptr) *error = "cannot write to standard output";
        return false;
    }
    return true;
}

std::string ProposedFileName(TContentKind kind, const TContentFields& fields)
{
    return SuggestFileName(static_cast<int>(kind), fields);
}
