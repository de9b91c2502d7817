#include "cli/Output.h"

#include "app/ImageOutput.h"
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
    QString reason;
    if (SaveImageAs(raster.Image(), QString::fromLocal8Bit(path.c_str()), WriterFormat(format), &reason) ==
        TSaveResult::Written)
        return true;
    if (error != nullptr) *error = reason.isEmpty() ? "cannot write '" + path + "'" : reason.toLocal8Bit().toStdString();
    return false;
}

bool WritePictureStream(const TRaster& raster, TPictureFormat format, std::ostream& out, std::string* error)
{
    QString reason;
    const QByteArray bytes = EncodeImage(raster.Image(), WriterFormat(format), &reason);
    if (!reason.isEmpty()) {
        if (error != nullptr) *error = reason.toLocal8Bit().toStdString();
        return false;
    }
    out.write(bytes.constData(), bytes.size());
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
