// The logo square in the encoder: the level and version it needs, and the
// modules it clears. The budget itself is in LogoBudget.cpp; a symbol
// without a logo never reaches anything here but the plain encoding call.
// The component draws the logo over the square (component/Logo.cpp).
#include "encoder/Encoder.h"
#include "encoder/LogoBudget.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr char kLevelNames[] = "LMQH";

// The first (version, level) from `version` up whose every block keeps its
// reserve under a logo of `percent`, levels raised before the version;
// least[l] is the smallest version level l holds the data at (0: none).
bool FindLogoFit(const std::array<int, 4>& least, int firstLevel, int version, int percent, int& foundVersion,
                 int& foundLevel)
{
    for (int v = version; v <= kMaxVersion; ++v)
        for (int l = firstLevel; l < 4; ++l)
            if (least[static_cast<std::size_t>(l)] != 0 && least[static_cast<std::size_t>(l)] <= v &&
                LogoFits(v, l, percent)) {
                foundVersion = v;
                foundLevel = l;
                return true;
            }
    return false;
}

}  // namespace

std::int32_t TQREncoder::EncodeWithLogo()
{
    const auto encode = [this] { return ForcedMode == -1 ? EncodeAuto() : EncodeForced(); };
    if (LogoPercent <= 0) {
        FActualLevel = FECLevel;
        return encode();
    }

    const int level0 = FECLevel;
    const std::int32_t min0 = FMinVersion;
    // The common keystroke: the chosen level at the version the data needs
    // already holds the logo.
    if (encode() == -1) return -1;
    if (LogoFits(FActualVersion, level0, LogoPercent)) {
        FActualLevel = FECLevel;
        return 0;
    }
    std::array<int, 4> least{};
    least[static_cast<std::size_t>(level0)] = FActualVersion;
    for (int l = level0 + 1; l < 4; ++l) {
        FECLevel = static_cast<std::uint8_t>(l);
        FMinVersion = min0;
        least[static_cast<std::size_t>(l)] = encode() == -1 ? 0 : FActualVersion;
    }
    int version = 0, level = 0;
    if (!FindLogoFit(least, level0, least[static_cast<std::size_t>(level0)], LogoPercent, version, level)) {
        FECLevel = static_cast<std::uint8_t>(level0);
        FMinVersion = min0;
        int most = LogoPercent - 1;
        while (most >= kMinLogoPercent && !FindLogoFit(least, level0, least[static_cast<std::size_t>(level0)], most, version, level))
            --most;
        std::string why = "the logo at " + std::to_string(LogoPercent) +
                          " % does not fit this text even at level H and version 40; ";
        throw std::runtime_error(most >= kMinLogoPercent ? why + "at most " + std::to_string(most) + " % fits"
                                                         : why + "no logo fits it");
    }
    FECLevel = static_cast<std::uint8_t>(level);
    FMinVersion = version;
    if (encode() == -1 || FActualVersion != version)
        throw std::logic_error("the logo's version and level did not hold the data");
    FActualLevel = FECLevel;
    if (level != level0)
        FLogoNote = std::string("Level raised to ") + kLevelNames[level] + " for the logo";
    else if (version != least[static_cast<std::size_t>(level0)])
        FLogoNote = "Version raised to " + std::to_string(version) + " for the logo";
    return 0;
}

void TQREncoder::ClearLogoArea()
{
    const TLogoSquare square = LogoSquareFor(FActualVersion, LogoPercent);
    for (int r = square.First; r < square.First + square.Side; ++r)
        for (int c = square.First; c < square.First + square.Side; ++c) {
            std::uint8_t& m = ModuleMatrix[static_cast<std::size_t>(r * kMaxSymbolSize + c)];
            if (!(m & kFunctionBit)) m &= static_cast<std::uint8_t>(~kDarkBit);
        }
}
