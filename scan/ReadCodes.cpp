// Finds every QR Code in a grey picture with zxing-cpp and describes each one: its text, its
// error-correction level, a version measured from the pixels, the area its corners enclose and
// whether it was found light on dark. ReadCodes makes one pass and makes a second over an inverted
// copy only when the first finds nothing. Collect turns each valid result into a TCodeRead and
// measures its version through TQuadMap. ReadPictureCodes decodes a file's bytes before handing
// them on.
#define ZX_USE_UTF8 1
#include "scan/ReadCodes.h"

#include "scan/PictureFile.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

bool IsUtf8(const std::uint8_t* p, std::size_t n)
{
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t c = p[i];
        // The lead byte gives the sequence length: 0xxxxxxx gives one, 110xxxxx two, 1110xxxx
        // three and 11110xxx four; any other lead, such as a stray continuation byte 10xxxxxx,
        // gives 0 and fails.
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        if (len == 2 && c < 0xC2) return false;  // overlong
        i += len;
    }
    return true;
}

// The symbol's corners (zxing reports the outer corners of the module grid)
// mapped from the unit square: a projective map, so photos taken at an
// angle are measured too.
struct TQuadMap {
    double A, B, C, D, E, F, G, H;  // x = (Au + Bv + C) / (Gu + Hv + 1), y = (Du + Ev + F) / (...)

    // If the two edges meeting at the third corner are parallel, den is 0 and G and H are set to 0
    // rather than divided; a parallelogram also gets G = H = 0 because sx and sy are 0, leaving an
    // affine map.
    explicit TQuadMap(const ZXing::Position& q)
    {
        // Heckbert's square-to-quad mapping; corners TL, TR, BR, BL.
        const double x0 = q[0].x, y0 = q[0].y, x1 = q[1].x, y1 = q[1].y, x2 = q[2].x, y2 = q[2].y, x3 = q[3].x,
                     y3 = q[3].y;
        const double dx1 = x1 - x2, dx2 = x3 - x2, sx = x0 - x1 + x2 - x3;
        const double dy1 = y1 - y2, dy2 = y3 - y2, sy = y0 - y1 + y2 - y3;
        const double den = dx1 * dy2 - dx2 * dy1;
        G = den == 0 ? 0 : (sx * dy2 - dx2 * sy) / den;
        H = den == 0 ? 0 : (dx1 * sy - sx * dy1) / den;
        A = x1 - x0 + G * x1;
        B = x3 - x0 + H * x3;
        C = x0;
        D = y1 - y0 + G * y1;
        E = y3 - y0 + H * y3;
        F = y0;
    }
    // (0,0) lands on corner 0, (1,0) on corner 1 and (0,1) on corner 3; for example, u = 1, v = 0
    // gives x = (x1 - x0 + G*x1 + x0) / (G + 1) = x1.
    void Apply(double u, double v, double* x, double* y) const
    {
        const double w = G * u + H * v + 1;
        *x = (A * u + B * v + C) / w;
        *y = (D * u + E * v + F) / w;
    }
};

// The version whose grid puts the two timing patterns (row 6 and column 6,
// alternating dark and light between the finders) on the picture's modules
// best. zxing-cpp 1.4 does not report the version it decoded.
int MeasureVersion(const TGreyPicture& picture, const ZXing::Position& corners, bool inverted)
{
    const TQuadMap map(corners);
    auto sample = [&](int dim, int row, int col) -> int {
        double x, y;
        map.Apply((col + 0.5) / dim, (row + 0.5) / dim, &x, &y);
        const long px = std::lround(x - 0.5), py = std::lround(y - 0.5);
        // A module outside the picture gives -1, which rules out that whole version below.
        if (px < 0 || py < 0 || px >= picture.Width || py >= picture.Height) return -1;
        const int grey = picture.Pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(picture.Width) +
                                        static_cast<std::size_t>(px)];
        // The inverted pass still passes the original picture, so the grey is flipped here to make
        // the code's modules dark.
        return inverted ? 255 - grey : grey;
    };
    int best = 0;
    double bestScore = 0;
    for (int version = 1; version <= 40; ++version) {
        const int dim = 17 + 4 * version;
        std::vector<int> greys;
        // Only the timing stretch between the finders is sampled, modules 8 to dim-9; version 1
        // (dim 21) gives modules 8 to 12, which is ten samples alternating between row and column.
        for (int i = 8; i < dim - 8; ++i) {
            greys.push_back(sample(dim, 6, i));
            greys.push_back(sample(dim, i, 6));
        }
        if (std::find(greys.begin(), greys.end(), -1) != greys.end()) continue;
        const auto [lo, hi] = std::minmax_element(greys.begin(), greys.end());
        const int threshold = (*lo + *hi) / 2;
        int matches = 0;
        for (std::size_t k = 0; k < greys.size(); ++k) {
            const bool dark = greys[k] < threshold;
            // Samples come in row and column pairs, so k / 2 plus 8 is the module index; module 8
            // is dark, 9 light, and so on.
            const bool even = (8 + static_cast<int>(k / 2)) % 2 == 0;  // timing modules at even positions are dark
            matches += dark == even;
        }
        const double score = static_cast<double>(matches) / static_cast<double>(greys.size());
        // A spread of 32 grey levels or less leaves nothing to judge; with the strict comparison,
        // a tie keeps the lower version.
        if (*hi - *lo > 32 && score > bestScore) {
            bestScore = score;
            best = version;
        }
    }
    // At least 90% must match: version 1 with 9 of 10 matching is kept, while 8 of 10 gives 0.
    return bestScore >= 0.9 ? best : 0;
}

double Area(const ZXing::Position& q)
{
    double twice = 0;
    // Shoelace formula; the absolute value makes the result independent of the direction the
    // corners run.
    for (int i = 0; i < 4; ++i) twice += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
    return std::abs(twice) / 2;
}

void Collect(const ZXing::Results& results, const TGreyPicture& picture, bool inverted, std::vector<TCodeRead>* codes)
{
    for (const ZXing::Result& result : results) {
        if (!result.isValid()) continue;
        TCodeRead code;
        const ZXing::ByteArray& bytes = result.bytes();
        // Bytes without an ECI are kept as they are when they already form UTF-8; otherwise
        // zxing-cpp's own text is used.
        if (!result.hasECI() && IsUtf8(bytes.data(), bytes.size()))
            code.Text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        else
            code.Text = result.text();
        const std::string level = result.ecLevel();
        code.Level = level.size() == 1 ? level[0] : '?';
        code.Version = MeasureVersion(picture, result.position(), inverted);
        code.Area = Area(result.position());
        code.Inverted = inverted;
        codes->push_back(std::move(code));
    }
}

}  // namespace

std::vector<TCodeRead> ReadCodes(const TGreyPicture& picture)
{
    std::vector<TCodeRead> codes;
    if (picture.Width <= 0 || picture.Height <= 0) return codes;
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::ImageView view(picture.Pixels.data(), picture.Width, picture.Height, ZXing::ImageFormat::Lum);
    Collect(ZXing::ReadBarcodes(view, hints), picture, false, &codes);
    if (!codes.empty()) return codes;
    TGreyPicture inverse = picture;
    for (std::uint8_t& grey : inverse.Pixels) grey = static_cast<std::uint8_t>(255 - grey);
    const ZXing::ImageView inverseView(inverse.Pixels.data(), inverse.Width, inverse.Height, ZXing::ImageFormat::Lum);
    Collect(ZXing::ReadBarcodes(inverseView, hints), picture, true, &codes);
    return codes;
}

bool ReadPictureCodes(std::span<const std::uint8_t> bytes, std::vector<TCodeRead>* codes, std::string* reason)
{
    // Cleared first, so a failed decode leaves no codes from an earlier call.
    codes->clear();
    TGreyPicture picture;
    if (!DecodePicture(bytes, &picture, reason)) return false;
    *codes = ReadCodes(picture);
    return true;
}
