// Logo budget: the square, the codewords under it, and each block's reserve.
// The placement walk repeats the standard's two-column zigzag over a plain
// byte map (clause 8.7.3); interleaving follows clause 8.6: data codewords
// taken a block at a time round all blocks, the longer blocks' last data
// codeword after the others, then the error-correction codewords the same
// way.
#include "encoder/LogoBudget.h"
#include "encoder/VersionTable.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <mutex>
#include <vector>

namespace {

// The finders with their separators and format areas take rows and columns
// 0..8 at the corners and the timing patterns row and column 6: a centred
// square from row 9 on stays off all of them and off the version
// information (rows 0..5 and columns 0..5 only).
constexpr int kFirstFreeModule = 9;

// The function modules of a version, one byte per module (1 = function).
std::vector<std::uint8_t> FunctionMap(int version)
{
    const TVersionInfo& info = kVersionTable[version];
    const int s = info.Size;
    std::vector<std::uint8_t> map(static_cast<std::size_t>(s * s), 0);
    const auto set = [&](int r, int c) { map[static_cast<std::size_t>(r * s + c)] = 1; };
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) set(i, j);
    for (int i = 0; i < 9; ++i)
        for (int j = s - 8; j < s; ++j) set(i, j), set(j, i);
    for (int i = 0; i < s; ++i) set(6, i), set(i, 6);
    const int last = info.AlignCount - 1;
    for (int a = 0; a <= last; ++a)
        for (int b = 0; b <= last; ++b) {
            if ((a == 0 && (b == 0 || b == last)) || (b == 0 && a == last)) continue;
            for (int i = -2; i <= 2; ++i)
                for (int j = -2; j <= 2; ++j) set(info.AlignPos[a] + i, info.AlignPos[b] + j);
        }
    if (version >= 7)
        for (int i = 0; i < 6; ++i)
            for (int j = s - 11; j < s - 8; ++j) set(i, j), set(j, i);
    return map;
}

// The block of interleaved codeword `k` (clause 8.6).
int BlockOf(const TLevelInfo& level, [[maybe_unused]] int totalCodewords, int k)
{
    const TBlockGroup& g1 = level.Groups[0];
    const int blocks = g1.Blocks + (level.GroupCount > 1 ? level.Groups[1].Blocks : 0);
    if (k < level.DataCodewords) {
        const int even = g1.DataCodewords * blocks;  // every block has these
        return k < even ? k % blocks : g1.Blocks + (k - even);
    }
    assert(k < totalCodewords);
    return (k - level.DataCodewords) % blocks;
}

}  // namespace

TLogoSquare LogoSquareFor(int version, int percent)
{
    const int s = kVersionTable[version].Size;
    int side = (s * percent + 99) / 100;
    if (side % 2 == 0) ++side;
    TLogoSquare square;
    square.LogoSide = side;
    square.LogoFirst = (s - side) / 2;
    square.Side = side + 2;
    square.First = square.LogoFirst - 1;
    return square;
}

bool LogoClears(const TLogoSquare& square, int row, int column)
{
    return row >= square.First && row < square.First + square.Side && column >= square.First &&
           column < square.First + square.Side;
}

int LogoAllowance(int correctable)
{
    // A reader does not know where the logo is, so every damaged codeword
    // costs it a whole error (two of its check codewords), not an erasure.
    // A third of each block's capacity is kept back: print, a camera's blur
    // and glare then still have room for a few wrong codewords in every
    // block, and a full version-40 symbol at H still takes a 30 % logo
    // (its worst block sees 7 of 15; see LogoBudgetTest).
    return correctable - (correctable + 2) / 3;
}

namespace {

// Marks the codewords that have a data module in the square.
std::vector<std::uint8_t> HitCodewords(int version, const TLogoSquare& square, const std::vector<std::uint8_t>& function)
{
    const TVersionInfo& info = kVersionTable[version];
    const int s = info.Size;
    std::vector<std::uint8_t> hit(static_cast<std::size_t>(info.TotalCodewords), 0);
    int bit = 0;
    bool upward = true;
    for (int right = s - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;  // the vertical timing pattern has no pair
        for (int n = 0; n < s; ++n) {
            const int row = upward ? s - 1 - n : n;
            for (int c = right; c >= right - 1; --c) {
                if (function[static_cast<std::size_t>(row * s + c)]) continue;
                const int k = bit++ / 8;
                if (k < info.TotalCodewords && LogoClears(square, row, c)) hit[static_cast<std::size_t>(k)] = 1;
            }
        }
        upward = !upward;
    }
    assert(bit == 8 * info.TotalCodewords + info.RemainderBits);
    return hit;
}

TLogoDamage CountDamage(int version, int level, const std::vector<std::uint8_t>& hit)
{
    const TVersionInfo& info = kVersionTable[version];
    const TLevelInfo& li = info.Levels[level];
    std::array<int, 81> perBlock{};
    for (int k = 0; k < info.TotalCodewords; ++k)
        if (hit[static_cast<std::size_t>(k)]) ++perBlock[static_cast<std::size_t>(BlockOf(li, info.TotalCodewords, k))];
    TLogoDamage damage;
    damage.Placeable = true;
    damage.Fits = true;
    damage.WorstBlockAllowed = 1 << 30;
    int block = 0;
    for (int g = 0; g < li.GroupCount; ++g)
        for (int b = 0; b < li.Groups[g].Blocks; ++b, ++block) {
            const int allowed = LogoAllowance(li.Groups[g].Correctable);
            const int taken = perBlock[static_cast<std::size_t>(block)];
            if (taken > allowed) damage.Fits = false;
            if (taken - allowed >= damage.WorstBlockDamage - damage.WorstBlockAllowed) {
                damage.WorstBlockDamage = taken;
                damage.WorstBlockAllowed = allowed;
            }
        }
    return damage;
}

}  // namespace

TLogoDamage LogoDamage(int version, int level, int percent)
{
    const TLogoSquare square = LogoSquareFor(version, percent);
    if (square.First < kFirstFreeModule) return {};
    return CountDamage(version, level, HitCodewords(version, square, FunctionMap(version)));
}

bool LogoFits(int version, int level, int percent)
{
    if (version < 1 || version > kMaxVersion || level < 0 || level > 3 || percent < kMinLogoPercent ||
        percent > kMaxLogoPercent)
        return false;
    // One table per size, built when that size is first asked for: a
    // keystroke then costs a lookup.
    using TTable = std::array<std::array<std::uint8_t, 4>, kMaxVersion + 1>;
    static std::array<TTable, kMaxLogoPercent + 1> tables{};
    static std::array<std::once_flag, kMaxLogoPercent + 1> built;
    TTable& table = tables[static_cast<std::size_t>(percent)];
    std::call_once(built[static_cast<std::size_t>(percent)], [&] {
        for (int v = 1; v <= kMaxVersion; ++v) {
            const TLogoSquare square = LogoSquareFor(v, percent);
            if (square.First < kFirstFreeModule) continue;
            const std::vector<std::uint8_t> hit = HitCodewords(v, square, FunctionMap(v));
            for (int l = 0; l < 4; ++l) table[static_cast<std::size_t>(v)][static_cast<std::size_t>(l)] = CountDamage(v, l, hit).Fits;
        }
    });
    return table[static_cast<std::size_t>(version)][static_cast<std::size_t>(level)] != 0;
}
