// Any bytes as a picture to scan and as a logo: both readers share their
// decoding steps (image/PictureDecode.h) and keep their own limits. Each
// result must hold what its reader promises: pixels for exactly the size it
// reports, within its limit, or a reason and no pixels; and where both read
// the bytes, they agree on the size.
#include "image/LogoFile.h"
#include "scan/PictureFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

namespace {

void Check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);

    TGreyPicture picture;
    std::string pictureReason;
    const bool read = DecodePicture(bytes, &picture, &pictureReason);
    const auto pixels = static_cast<std::uint64_t>(picture.Width) * static_cast<std::uint64_t>(picture.Height);
    if (read) {
        Check(picture.Width > 0 && picture.Height > 0 && pixels <= kMaxReadPixels, "a read picture's size is in range");
        Check(picture.Pixels.size() == pixels, "a read picture has a byte per pixel");
    } else {
        Check(!pictureReason.empty(), "a refused picture has a reason");
        Check(picture.Pixels.empty(), "a refused picture has no pixels");
    }

    TLogoImage logo;
    logo.Width = 7;  // a refusal leaves the logo as it was
    std::string logoReason;
    const bool decoded = DecodeLogo(bytes, logo, logoReason);
    const std::int64_t logoPixels = std::int64_t{logo.Width} * logo.Height;
    if (decoded) {
        Check(logo.Width > 0 && logo.Height > 0 && logoPixels <= kMaxLogoPixels, "a logo's size is in range");
        Check(logo.Rgba.size() == static_cast<std::uint64_t>(logoPixels) * 4, "a logo has four bytes per pixel");
    } else {
        Check(!logoReason.empty(), "a refused logo has a reason");
        Check(logo.Width == 7 && logo.Rgba.empty(), "a refused logo is left as it was");
    }

    if (read && decoded) Check(picture.Width == logo.Width && picture.Height == logo.Height, "both readers agree on the size");
    return 0;
}
