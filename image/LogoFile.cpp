// Logo files for the command-line tool: read once, size checked from the
// header before anything is inflated; and the logo scaled for the drawing.
#include "image/LogoFile.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

std::string LogoSizeRefusal(std::int64_t width, std::int64_t height)
{
    if (width < 1 || height < 1) return "the logo picture is empty";
    if (width * height <= kMaxLogoPixels) return {};
    return "the logo picture is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; at most 4096 x 4096 are read";
}

bool DecodeLogoPng(std::span<const std::uint8_t> bytes, TLogoImage& logo, std::string& reason)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        reason = std::string("the logo PNG is damaged: ") + image.message;
        return false;
    }
    reason = LogoSizeRefusal(image.width, image.height);
    if (!reason.empty()) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        reason = std::string("the logo PNG is damaged: ") + image.message;
        return false;
    }
    logo.Width = static_cast<int>(image.width);
    logo.Height = static_cast<int>(image.height);
    logo.Rgba = std::move(pixels);
    return true;
}

bool LoadLogoFile(const std::string& path, TLogoImage& logo, std::string& reason)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        reason = "cannot open the logo " + path;
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (static_cast<std::int64_t>(bytes.size()) > kMaxLogoFileBytes) {
            reason = "the logo " + path + " is larger than 64 MiB";
            return false;
        }
        if (n < sizeof chunk) break;
    }
    if (std::ferror(file.get())) {
        reason = "cannot read the logo " + path;
        return false;
    }
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
    if (bytes.size() < 8 || !std::equal(kPng, kPng + 4, bytes.begin())) {
        reason = "the logo " + path + " is not a PNG; the command-line tool reads PNG logos (the window also JPEG, GIF, BMP and SVG)";
        return false;
    }
    if (!DecodeLogoPng(bytes, logo, reason)) {
        reason = path + ": " + reason;
        return false;
    }
    return true;
}

void ScaleLogo(const TLogoImage& image, int width, int height, std::vector<std::uint8_t>& out)
{
    // Each target pixel averages the source pixels it covers (at least the
    // one under its centre), premultiplied so transparent pixels lend no
    // colour to their neighbours.
    out.assign(static_cast<std::size_t>(width) * height * 4, 0);
    const std::int64_t sw = image.Width, sh = image.Height;
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(y * sh / height);
        const int y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sh / height));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(x * sw / width);
            const int x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sw / width));
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* s = image.Rgba.data() + (static_cast<std::size_t>(sy) * sw + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, s += 4) {
                    sum[0] += std::uint64_t{s[0]} * s[3];
                    sum[1] += std::uint64_t{s[1]} * s[3];
                    sum[2] += std::uint64_t{s[2]} * s[3];
                    sum[3] += s[3];
                }
            }
            const std::uint64_t n = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
            std::uint8_t* d = out.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((sum[k] + n * 127) / (n * 255));
            d[3] = static_cast<std::uint8_t>((sum[3] + n / 2) / n);
        }
    }
}
