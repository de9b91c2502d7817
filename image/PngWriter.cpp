// PNG through libpng: 24-bit RGB rows as the raster holds them.
#include "image/ImageFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace {

struct TPngOutput {
    std::vector<std::uint8_t>* Bytes;
    char Message[200];
};

void Append(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<TPngOutput*>(png_get_io_ptr(png));
    out->Bytes->insert(out->Bytes->end(), data, data + length);
}

void Flush(png_structp) {}

// libpng's errors end in a jump back to the writer; keep the text.
[[noreturn]] void OnError(png_structp png, png_const_charp message)
{
    auto* out = static_cast<TPngOutput*>(png_get_error_ptr(png));
    std::snprintf(out->Message, sizeof out->Message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Only plain data lives between setjmp and a possible longjmp.
bool WriteRows(png_structp png, png_infop info, const TPixels& picture)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width), static_cast<png_uint_32>(picture.Height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.Height; ++y) png_write_row(png, picture.Row(y));
    png_write_end(png, info);
    return true;
}

}  // namespace

bool EncodePng(const TPixels& picture, std::vector<std::uint8_t>& bytes, std::string* reason)
{
    TPngOutput out{&bytes, "PNG encoder error"};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, OnError, OnWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr;
    if (ok) {
        png_set_write_fn(png, &out, Append, Flush);
        ok = WriteRows(png, info, picture);
    }
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        bytes.clear();
        if (reason != nullptr) *reason = out.Message;
    }
    return ok;
}
