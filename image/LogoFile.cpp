// Logo files for the command-line tool: read once, size checked from the
// header before anything is inflated.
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
