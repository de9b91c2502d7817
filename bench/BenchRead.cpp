// Reading a code from a photo: our read (zxing-cpp, the version measured
// from the grid, the text recognised) against zxing-cpp's own read of the
// same 4000 x 3000 picture with the same settings, timed alternately in one
// run; the ratio must stay at or below 1.3. Also the whole path from the
// JPEG file's bytes, for scale.
#define ZX_USE_UTF8 1
#include "content/Recognise.h"
#include "component/QRCode.h"
#include "image/Raster.h"
#include "scan/ReadCodes.h"
#include "tests/support/Jpeg.h"

#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Both benchmarks render this payload and compare the read text with it byte for byte. The content
// reader must also class it as Wi-Fi, or the comparison benchmark fails.
constexpr const char* kPayload = "WIFI:S:Office 2nd floor;T:WPA;P:correct horse battery staple;;";

// A photo-like grey picture: a lit gradient with sensor noise, and the code
// printed grey on off-white, turned by 8 degrees, about 9 pixels a module.
const TGreyPicture& Photo()
{
    // Built once, on the first call, as a function-local static. Both benchmarks share these
    // pixels, and rendering the 12 million pixels is never inside a timed loop.
    static const TGreyPicture photo = [] {
        TQRCode code;
        code.SetECLevel(1);
        code.SetData(kPayload);
        code.RenderBitmap();
        // n is the number of modules on each side of the grid, since IsDark is only asked for rows
        // and columns below n.
        const int n = code.Size();
        TGreyPicture p;
        p.Width = 4000;
        p.Height = 3000;
        p.Pixels.resize(static_cast<std::size_t>(p.Width) * static_cast<std::size_t>(p.Height));
        const double module = 9.3, angle = 8 * 3.14159265 / 180, cx = 2300, cy = 1400;
        // The square also holds a light margin of 4 modules on every side. For n = 33 it is 41 ×
        // 9.3 = 381.3 pixels.
        const double side = (n + 8) * module;
        std::uint32_t noise = 12345;
        for (int y = 0; y < p.Height; ++y)
            for (int x = 0; x < p.Width; ++x) {
                // A 32-bit linear congruential step that wraps modulo 2^32. The fixed seed makes
                // the noise identical in every run.
                noise = noise * 1664525u + 1013904223u;
                // The background brightens from 90 at the top-left to 210 at the bottom-right
                // corner.
                double grey = 90 + 80.0 * x / p.Width + 40.0 * y / p.Height;
                // Into the code's frame: a square of side `side` centred on (cx, cy).
                const double u = std::cos(angle) * (x - cx) + std::sin(angle) * (y - cy) + side / 2;
                // (x, y) is turned by angle about (cx, cy), then shifted by side/2, so u and v run
                // from 0 to side across the code's square.
                const double v = -std::sin(angle) * (x - cx) + std::cos(angle) * (y - cy) + side / 2;
                if (u >= 0 && v >= 0 && u < side && v < side) {
                    // Subtracting 4 removes the margin. Cells outside 0..n-1, and light modules,
                    // are painted 215.
                    const int c = static_cast<int>(u / module) - 4, r = static_cast<int>(v / module) - 4;
                    grey = r >= 0 && c >= 0 && r < n && c < n && code.IsDark(r, c) ? 45 : 215;
                }
                // The top 5 bits give 0..31, so every pixel, code or background, moves by -16..15
                // before clamping.
                grey += static_cast<int>(noise >> 27) - 16;
                p.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.Width) + static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>(std::clamp(grey, 0.0, 255.0));
            }
        return p;
    }();
    return photo;
}

// Both readers get the same settings, restricted to QR codes, with harder search and rotation on.
ZXing::DecodeHints Hints()
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    return hints;
}

void BM_ReadPhotoAgainstZxing(benchmark::State& state)
{
    const TGreyPicture& photo = Photo();
    // The picture's own one-byte rows, read as luminance by zxing-cpp.
    const ZXing::ImageView view(photo.Pixels.data(), photo.Width, photo.Height, ZXing::ImageFormat::Lum);
    const ZXing::DecodeHints hints = Hints();
    using TClock = std::chrono::steady_clock;
    // Each iteration runs both readers back to back, so a slowdown of the machine during the run
    // weighs on both totals.
    TClock::duration ours{}, theirs{};
    bool read = true;
    for (auto _ : state) {
        const auto t0 = TClock::now();
        const std::vector<TCodeRead> codes = ReadCodes(photo);
        // Recognising the content counts as part of our time. With no code found, a default result
        // stands in, and the check below fails.
        const TRecognised recognised = codes.empty() ? TRecognised{} : RecogniseContent(codes[0].Text);
        const auto t1 = TClock::now();
        const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
        const auto t2 = TClock::now();
        benchmark::DoNotOptimize(recognised);
        ours += t1 - t0;
        theirs += t2 - t1;
        // Stays true only if every single iteration found exactly one code with the payload, a
        // measured version, Wi-Fi content, and one zxing-cpp result.
        read = read && codes.size() == 1 && codes[0].Text == kPayload && codes[0].Version > 0 &&
               recognised.Kind == TContentKind::WiFi && results.size() == 1;
    }
    if (!read) {
        state.SkipWithError("the photo was not read");
        return;
    }
    // The ratio is of totals. For example, 260 ms against 200 ms gives 1.3, which still passes
    // because only a ratio above 1.3 fails.
    const double ratio = std::chrono::duration<double>(ours) / std::chrono::duration<double>(theirs);
    state.counters["ratio"] = ratio;
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(ours).count() / state.iterations();
    state.counters["zxing_ms"] = std::chrono::duration<double, std::milli>(theirs).count() / state.iterations();
    if (ratio > 1.3) {
        // Static, so the character pointer handed to SkipWithError stays valid after this function
        // returns.
        static std::string message;
        message = "reading costs " + std::to_string(ratio) + " times zxing-cpp's own read, more than 1.3 (" +
                  std::to_string(state.counters["ours_ms"]) + " ms against " + std::to_string(state.counters["zxing_ms"]) +
                  " ms)";
        state.SkipWithError(message.c_str());
    }
}

std::vector<std::uint8_t> PhotoJpeg()
{
    const TGreyPicture& photo = Photo();
    return JpegOf(photo.Pixels.data(), photo.Width, photo.Height, photo.Width, 1, 85);
}

void BM_ReadPhotoJpegFile(benchmark::State& state)
{
    // Encoded before the loop, so only reading from the bytes is timed.
    const std::vector<std::uint8_t> jpeg = PhotoJpeg();
    bool read = true;
    for (auto _ : state) {
        std::vector<TCodeRead> codes;
        std::string reason;
        read = read && ReadPictureCodes(jpeg, &codes, &reason) && codes.size() == 1;
    }
    if (!read) state.SkipWithError("the JPEG photo was not read");
    // The size of the encoded file, in units of 1000 bytes.
    state.counters["file_kB"] = static_cast<double>(jpeg.size()) / 1000;
}

}  // namespace

void RegisterReadBenchmarks()
{
    // At least two seconds of runs, so the summed times cover several alternations of the two
    // readers.
    benchmark::RegisterBenchmark("BM_ReadPhoto/4000x3000_vs_zxing", BM_ReadPhotoAgainstZxing)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2);
    benchmark::RegisterBenchmark("BM_ReadPhoto/4000x3000_jpeg_file", BM_ReadPhotoJpegFile)->Unit(benchmark::kMillisecond);
}
