// The mask that --matrix reports is the one of lowest penalty, scored here
// from the rules as written, not by the encoder's packed kernels: the
// printed modules are unmasked with the reported mask, masked again with
// each of the eight, and scored while the format areas are still light.
// The score follows the design's two departures from the standard: rule 3
// wants one light module (or the edge) on both sides of the 1:1:3:1:1
// pattern, and rule 4 truncates the dark percentage first. (Under the
// standard's own rule 3, "hello" would get mask 7, as libqrencode gives it.)
#include "tests/cli/RunTool.h"
#include "tests/encoder/ReferenceSymbol.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TGrid = std::vector<std::vector<bool>>;

// The mask conditions: a data module at row i, column j flips where true.
bool MaskFlips(int mask, int i, int j)
{
    switch (mask) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

int Penalty(const TGrid& g)
{
    const int s = static_cast<int>(g.size());
    // Read along rows (line = row) or along columns (line = column).
    const auto at = [&](bool columns, int line, int k) { return columns ? g[k][line] : g[line][k]; };
    int score = 0;
    // Rule 1: a run of n >= 5 modules of one colour scores 3 + (n - 5).
    for (const bool columns : {false, true})
        for (int line = 0; line < s; ++line) {
            int run = 1;
            for (int k = 1; k <= s; ++k) {
                if (k < s && at(columns, line, k) == at(columns, line, k - 1)) {
                    ++run;
                    continue;
                }
                if (run >= 5) score += 3 + (run - 5);
                run = 1;
            }
        }
    // Rule 2: every 2 x 2 block of one colour scores 3.
    for (int r = 0; r + 1 < s; ++r)
        for (int c = 0; c + 1 < s; ++c)
            if (g[r][c] == g[r][c + 1] && g[r][c] == g[r + 1][c] && g[r][c] == g[r + 1][c + 1]) score += 3;
    // Rule 3: dark, light, dark, dark, dark, light, dark with a light module
    // or the edge on both sides scores 40.
    const bool kPattern[7] = {true, false, true, true, true, false, true};
    for (const bool columns : {false, true})
        for (int line = 0; line < s; ++line)
            for (int p = 0; p + 7 <= s; ++p) {
                bool match = (p == 0 || !at(columns, line, p - 1)) && (p + 7 == s || !at(columns, line, p + 7));
                for (int k = 0; k < 7 && match; ++k) match = at(columns, line, p + k) == kPattern[k];
                if (match) score += 40;
            }
    // Rule 4: 10 for every full 5 % the truncated dark percentage is off 50.
    int dark = 0;
    for (const auto& row : g)
        for (const bool d : row) dark += d;
    const int percent = dark * 100 / (s * s);
    score += 10 * (std::abs(percent - 50) / 5);
    return score;
}

TEST(CliRun, MatrixMaskIsTheLowestPenalty)
{
    struct TCase {
        std::vector<std::string> Args;
        int Level;  // 0 L .. 3 H, for the format information
    };
    const TCase cases[] = {
        {{"hello"}, 0},
        {{"-l", "H", "https://example.org/a/longer/address?with=query"}, 3},
        {{"-l", "M", "-v", "7", "version information and alignment patterns"}, 1},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Args.back());
        std::vector<std::string> args = test.Args;
        args.insert(args.begin(), "--matrix");
        const clitest::TResult result = clitest::RunTool(args);
        ASSERT_EQ(result.Status, 0) << result.Err;
        std::istringstream out(result.Out);
        std::string word;
        int version = 0, mask = -1;
        out >> word >> version >> word >> mask;
        ASSERT_GE(version, 1);
        ASSERT_TRUE(mask >= 0 && mask < 8);
        TGrid printed;
        for (std::string line; out >> line;) {
            printed.emplace_back();
            for (const char c : line) printed.back().push_back(c == '1');
        }
        const TReferenceSymbol layout(version);
        const int s = layout.Size();
        ASSERT_EQ(static_cast<int>(printed.size()), s);

        // The data bits: the printed data modules unmasked.
        TGrid data(s, std::vector<bool>(s, false));
        for (int r = 0; r < s; ++r)
            for (int c = 0; c < s; ++c)
                if (!layout.IsFunction(r, c)) data[r][c] = printed[r][c] != MaskFlips(mask, r, c);

        std::vector<int> scores;
        for (int m = 0; m < 8; ++m) {
            TGrid g(s, std::vector<bool>(s));
            for (int r = 0; r < s; ++r)
                for (int c = 0; c < s; ++c)
                    g[r][c] = layout.IsFunction(r, c) ? layout.IsDark(r, c) : data[r][c] != MaskFlips(m, r, c);
            scores.push_back(Penalty(g));
        }
        int lowest = 0;
        for (int m = 1; m < 8; ++m)
            if (scores[m] < scores[lowest]) lowest = m;
        EXPECT_EQ(mask, lowest) << "scores " << ::testing::PrintToString(scores);

        // And the printed symbol is the reference one with that mask and its
        // format (and version) information.
        TReferenceSymbol finished = layout;
        for (int r = 0; r < s; ++r)
            for (int c = 0; c < s; ++c)
                if (!layout.IsFunction(r, c)) finished.SetDark(r, c, data[r][c] != MaskFlips(mask, r, c));
        finished.PlaceFormatInfo(test.Level, mask);
        for (int r = 0; r < s; ++r)
            for (int c = 0; c < s; ++c) ASSERT_EQ(finished.IsDark(r, c), printed[r][c]) << "row " << r << " column " << c;
    }
}

}  // namespace
