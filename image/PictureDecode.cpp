// Only the libraries' types and the function tables callers pass in: this
// file must not make image/ link libjpeg or giflib (a plain command-line
// run maps neither).
#include "image/PictureDecode.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

bool StartsWith(TPictureBytes bytes, std::string_view magic)
{
    // True only when bytes holds the whole magic and starts with it; shorter input never matches.
    return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

std::string_view Head(TPictureBytes bytes)
{
    // The markup tests look at no more than the first 4096 bytes, so a large file is never scanned
    // whole.
    return {reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 4096)};
}

bool Fail(std::string& reason, std::string text)
{
    // Returns false so a caller can set the reason and fail in one return statement.
    reason = std::move(text);
    return false;
}

// Little-endian reads with no bounds check: callers make sure the bytes exist. Bytes 0x34 0x12
// read as 0x1234.
std::uint32_t Get16(TPictureBytes b, std::size_t at) { return b[at] | static_cast<std::uint32_t>(b[at + 1]) << 8; }
std::uint32_t Get32(TPictureBytes b, std::size_t at) { return Get16(b, at) | Get16(b, at + 2) << 16; }

bool BmpDamaged(std::string& reason, const char* why) { return Fail(reason, std::string("the BMP is damaged: ") + why); }

constexpr std::size_t kBmpFileHeader = 14;

// JpegErrorExit receives only the error manager pointer and casts it back to this struct, so
// Manager has to stay the first member.
struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    TJpegRefusal* Refusal;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info)
{
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    // Formats the library's message into the refusal, then jumps to the setjmp in ReadJpegRows
    // instead of returning into libjpeg.
    info->err->format_message(info, error->Refusal->Message);
    std::longjmp(error->Jump, 1);
}

// A truncated file's missing rows come out grey; the callers judge it.
void JpegQuiet(j_common_ptr, int) {}

// The libjpeg calls alone: its error handler jumps back here, so nothing
// here may hold a value with a destructor.
bool ReadJpegRows(const TJpegFunctions& lib, jpeg_decompress_struct& info, TJpegError& error, TPictureBytes bytes,
                  J_COLOR_SPACE space, std::uint64_t maxPixels, TJpegRows& rows)
{
    if (setjmp(error.Jump)) return false;
    lib.CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info);
    lib.MemSrc(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    lib.ReadHeader(&info, TRUE);
    const std::uint64_t width = info.image_width, height = info.image_height;
    // The size is stored before the check below, so a refused picture still reports its
    // dimensions; the product is taken in 64 bits.
    error.Refusal->Width = width;
    error.Refusal->Height = height;
    if (width == 0 || height == 0 || width * height > maxPixels) return false;
    // Set after ReadHeader and before StartDecompress, where libjpeg takes the output colour
    // space.
    info.out_color_space = space;
    lib.StartDecompress(&info);
    rows.Start(info.output_width, info.output_height);
    while (info.output_scanline < info.output_height) {
        const unsigned y = info.output_scanline;
        JSAMPROW row = rows.Row(y);
        // One scanline per call, into the buffer rows hands out for that row; Done tells rows it
        // is filled.
        lib.ReadScanlines(&info, &row, 1);
        rows.Done(y);
    }
    lib.FinishDecompress(&info);
    return true;
}

struct TGifSource {
    TPictureBytes Bytes;
    std::size_t At = 0;
};

int GifRead(GifFileType* gif, GifByteType* out, int wanted)
{
    auto* source = static_cast<TGifSource*>(gif->UserData);
    // Copies what is asked for, or what remains if less, and nothing for a negative request; the
    // count returned is what was copied.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(wanted, 0)), source->Bytes.size() - source->At);
    std::memcpy(out, source->Bytes.data() + source->At, n);
    source->At += n;
    return static_cast<int>(n);
}

bool GifDamaged(const TGifFunctions& lib, int error, std::string& reason)
{
    const char* why = lib.ErrorString(error);
    return Fail(reason, std::string("the GIF is damaged: ") + (why != nullptr ? why : "unknown error"));
}

bool ReadGifRecords(const TGifFunctions& lib, GifFileType* gif, TGifScreen& screen, std::string& reason)
{
    // Reads records up to the first picture and returns after decoding it, so later frames are
    // never read; the screen size is vetted first.
    if (!screen.Allow(gif->SWidth, gif->SHeight, reason)) return false;
    const auto damaged = [&] { return GifDamaged(lib, gif->Error, reason); };
    int transparent = -1;
    for (;;) {
        GifRecordType record;
        if (lib.GetRecordType(gif, &record) == GIF_ERROR) return damaged();
        if (record == TERMINATE_RECORD_TYPE) return Fail(reason, "the GIF holds no picture");
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (lib.GetExtension(gif, &code, &block) == GIF_ERROR) return damaged();
            // Graphic control: flags, delay (2 bytes), transparent index;
            // the last one before the picture applies to it.
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4)
                transparent = (block[1] & 1) ? block[4] : -1;
            // The remaining sub-blocks are read and dropped until the library returns null.
            while (block != nullptr)
                if (lib.GetExtensionNext(gif, &block) == GIF_ERROR) return damaged();
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;
        if (lib.GetImageDesc(gif) == GIF_ERROR) return damaged();
        const GifImageDesc& desc = gif->Image;
        // The frame has to lie within the logical screen, since screen.Line gets screen
        // coordinates below.
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Left < 0 || desc.Top < 0 ||
            desc.Left + desc.Width > gif->SWidth || desc.Top + desc.Height > gif->SHeight)
            return Fail(reason, "the GIF is damaged: its picture lies outside its screen");
        // A frame's own colour table takes precedence over the global one.
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        if (map == nullptr) return Fail(reason, "the GIF is damaged: it has no colour table");
        screen.Start(gif->SWidth, gif->SHeight, *map, transparent);
        std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
        // Interlaced rows come in four passes: every 8th from 0, every 8th
        // from 4, every 4th from 2, every 2nd from 1.
        static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        // For a frame 10 rows high the interlaced passes read rows 0 and 8, then 4, then 2 and 6,
        // then 1, 3, 5, 7 and 9: ten lines in all.
        const int passes = desc.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass)
            for (int y = desc.Interlace ? kStart[pass] : 0; y < desc.Height; y += desc.Interlace ? kStep[pass] : 1) {
                if (lib.GetLine(gif, line.data(), desc.Width) == GIF_ERROR) return damaged();
                screen.Line(desc.Top + y, desc.Left, line.data(), desc.Width);
            }
        return true;
    }
}

}  // namespace

EPictureFormat PictureFormatOf(TPictureBytes bytes)
{
    if (StartsWith(bytes, "\x89PNG\r\n\x1A\n")) return EPictureFormat::Png;
    if (StartsWith(bytes, "\xFF\xD8\xFF")) return EPictureFormat::Jpeg;
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return EPictureFormat::Gif;
    if (StartsWith(bytes, "BM")) return EPictureFormat::Bmp;
    return EPictureFormat::Other;
}

bool MentionsSvg(TPictureBytes bytes) { return Head(bytes).find("<svg") != std::string_view::npos; }

bool StartsWithMarkup(TPictureBytes bytes)
{
    const std::string_view head = Head(bytes);
    // Skips a UTF-8 byte order mark and leading spaces, tabs and line breaks; empty or blank input
    // is not markup.
    std::size_t at = head.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (at < head.size() && (head[at] == ' ' || head[at] == '\t' || head[at] == '\r' || head[at] == '\n')) ++at;
    return head.substr(at).starts_with("<");
}

bool ReadBmpHeader(TPictureBytes b, TBmpLayout& bmp, std::string& reason)
{
    // These 30 bytes cover the offset and info size; the check below then guarantees at least 54
    // bytes, through the fields read after it.
    if (b.size() < kBmpFileHeader + 16) return BmpDamaged(reason, "it ends inside its header");
    bmp.PixelsAt = Get32(b, 10);
    bmp.InfoSize = Get32(b, kBmpFileHeader);
    if (bmp.InfoSize < 40 || kBmpFileHeader + bmp.InfoSize > b.size())
        return BmpDamaged(reason, "its header is not a Windows bitmap header");
    bmp.Width = static_cast<std::int32_t>(Get32(b, kBmpFileHeader + 4));
    const auto rawHeight = static_cast<std::int32_t>(Get32(b, kBmpFileHeader + 8));
    bmp.Bits = Get16(b, kBmpFileHeader + 14);
    bmp.Compression = Get32(b, kBmpFileHeader + 16);
    bmp.Colours = Get32(b, kBmpFileHeader + 32);
    // A negative height means rows are stored top-down and is widened to 64 bits before negating:
    // -100 gives TopDown and Height 100.
    if (bmp.Width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return BmpDamaged(reason, "it has no pixels");
    bmp.TopDown = rawHeight < 0;
    bmp.Height = bmp.TopDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
    return true;
}

std::string BmpFormatRefusal(const TBmpLayout& bmp, std::string_view what)
{
    // An empty result means the layout is one this code reads.
    const std::string saveAs = "; save " + std::string(what) + " as PNG";
    // 3 is BI_BITFIELDS, which 32-bit writers use for the plain B, G, R, A order.
    if (bmp.Compression != 0 && !(bmp.Compression == 3 && bmp.Bits == 32))
        return "compressed BMP files are not read" + saveAs;
    if (bmp.Bits != 1 && bmp.Bits != 4 && bmp.Bits != 8 && bmp.Bits != 24 && bmp.Bits != 32)
        return "BMP files of " + std::to_string(bmp.Bits) + " bits per pixel are not read" + saveAs;
    return {};
}

bool ReadBmpLayout(TPictureBytes b, TBmpLayout& bmp, std::string& reason)
{
    if (bmp.Bits <= 8) {
        std::uint32_t colours = bmp.Colours;
        // A count of zero or above the depth's maximum means the full table: 8 bits gives 256
        // entries, 1024 bytes. Entries stored B, G, R, reserved are copied as R, G, B.
        if (colours == 0 || colours > (1u << bmp.Bits)) colours = 1u << bmp.Bits;
        const std::size_t tableAt = kBmpFileHeader + bmp.InfoSize;
        if (tableAt + 4 * colours > b.size()) return BmpDamaged(reason, "its colour table is cut short");
        for (std::uint32_t i = 0; i < colours; ++i)
            for (int k = 0; k < 3; ++k) bmp.Palette[i][k] = b[tableAt + 4 * i + 2 - k];
    }
    // Rows are padded to four bytes: 10 pixels at 24 bits is 240 bits, rounded up to 256, so 32
    // bytes.
    bmp.RowBytes = (static_cast<std::uint64_t>(bmp.Width) * bmp.Bits + 31) / 32 * 4;
    // PixelsAt is checked first so b.size() - bmp.PixelsAt cannot wrap.
    if (bmp.PixelsAt > b.size() || bmp.RowBytes * static_cast<std::uint64_t>(bmp.Height) > b.size() - bmp.PixelsAt)
        return BmpDamaged(reason, "its pixels are cut short");
    bmp.Alpha = false;
    // A 32-bit file uses its fourth bytes as alpha only when at least one is nonzero; the scan
    // stops at the first.
    if (bmp.Bits == 32)
        for (std::int64_t y = 0; y < bmp.Height && !bmp.Alpha; ++y)
            for (std::int32_t x = 0; x < bmp.Width && !bmp.Alpha; ++x)
                bmp.Alpha = b[bmp.PixelsAt + static_cast<std::size_t>(y) * bmp.RowBytes + 4 * static_cast<std::size_t>(x) +
                              3] != 0;
    return true;
}

bool ReadJpeg(const TJpegFunctions& lib, TPictureBytes bytes, J_COLOR_SPACE space, std::uint64_t maxPixels,
              TJpegRows& rows, TJpegRefusal& refusal)
{
    // Cleared first, so its message and size describe only this read.
    refusal = {};
    jpeg_decompress_struct info{};
    TJpegError error{};
    error.Refusal = &refusal;
    info.err = lib.StdError(&error.Manager);
    error.Manager.error_exit = JpegErrorExit;
    error.Manager.emit_message = JpegQuiet;
    const bool read = ReadJpegRows(lib, info, error, bytes, space, maxPixels, rows);
    // Runs after success and after an error jump alike.
    lib.DestroyDecompress(&info);
    return read;
}

bool ReadGifFrame(const TGifFunctions& lib, TPictureBytes bytes, TGifScreen& screen, std::string& reason)
{
    TGifSource source{bytes};
    int error = 0;
    // GifRead feeds the library from source; a failed open reports its error code, and an opened
    // file is always closed.
    GifFileType* gif = lib.Open(&source, GifRead, &error);
    if (gif == nullptr) return GifDamaged(lib, error, reason);
    const bool read = ReadGifRecords(lib, gif, screen, reason);
    lib.Close(gif, &error);
    return read;
}
