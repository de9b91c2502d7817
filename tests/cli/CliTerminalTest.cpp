// The terminal drawings of ovistrel-cli read back into modules and compared
// with its --matrix rows.
#include "tests/cli/RunTool.h"

#include "cli/Terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace clitest;

TEST(CliRun, TerminalDrawingsReadBackToTheMatrix)
{
    const std::vector<std::string> texts = {"HELLO", "https://example.org/a/longer/path?with=query", std::string(300, 'x')};
    for (const std::string& text : texts) {
        const auto matrix = MatrixRows(RunTool({"--matrix", text}).Out);
        const int side = static_cast<int>(matrix.size()) + 2 * kQuietModules;
        struct TStyle {
            std::vector<std::string> Args;
            bool Terminal;
            TTerminalStyle Style;
        };
        const TStyle styles[] = {
            {{"-t", "utf8"}, false, TTerminalStyle::Utf8},
            {{"--terminal=utf8"}, true, TTerminalStyle::Utf8},  // with colour escapes
            {{}, true, TTerminalStyle::Utf8},                    // the default on a terminal
            {{"-t", "ascii"}, false, TTerminalStyle::Ascii},
            {{"-t", "ansi"}, false, TTerminalStyle::Ascii},      // read back below by colour
            {{"-t", "UTF8"}, false, TTerminalStyle::Utf8},       // any letter case
            {{"--terminal=Ascii"}, false, TTerminalStyle::Ascii},
        };
        for (const TStyle& s : styles) {
            SCOPED_TRACE(text.substr(0, 10) + " " + (s.Args.empty() ? "default" : s.Args.back()));
            std::vector<std::string> args = s.Args;
            args.push_back(text);
            TResult r = RunTool(args, "", s.Terminal);
            ASSERT_EQ(r.Status, 0);
            if (s.Args.size() == 2 && s.Args[1] == "ansi") {
                // Dark cells on black, light on white: turn them into ## for the reader.
                std::string ascii;
                bool dark = false;
                for (std::size_t i = 0; i < r.Out.size(); ++i) {
                    if (r.Out.compare(i, 5, "\x1b[40m") == 0) dark = true, i += 4;
                    else if (r.Out.compare(i, 6, "\x1b[107m") == 0) dark = false, i += 5;
                    else if (r.Out.compare(i, 4, "\x1b[0m") == 0) i += 3;
                    else ascii += r.Out[i] == ' ' && dark ? '#' : r.Out[i];
                }
                r.Out = ascii;
            }
            std::vector<std::string> rows = ReadTerminal(r.Out, s.Style);
            // A half-block line holds two rows; the last one of an odd side is padding.
            ASSERT_EQ(static_cast<int>(rows.size()), s.Style == TTerminalStyle::Utf8 ? side + 1 : side);
            if (s.Style == TTerminalStyle::Utf8) {
                EXPECT_EQ(rows.back(), std::string(static_cast<std::size_t>(side), '0'));
                rows.pop_back();
            }
            for (int y = 0; y < side; ++y) {
                ASSERT_EQ(static_cast<int>(rows[static_cast<std::size_t>(y)].size()), side);
                const int r0 = y - kQuietModules;
                const bool inside = r0 >= 0 && r0 < static_cast<int>(matrix.size());
                const std::string expected = inside ? "0000" + matrix[static_cast<std::size_t>(r0)] + "0000"
                                                    : std::string(static_cast<std::size_t>(side), '0');
                EXPECT_EQ(rows[static_cast<std::size_t>(y)], expected) << "row " << y;
            }
        }
    }
}

// Half blocks pair row 2k with row 2k+1, whatever the parity of the side:
// each module is marked with its own row, so a shift by one shows at once.
TEST(CliRun, HalfBlockRowsPairAtOddAndEvenSides)
{
    for (int size : {1, 2, 3, 4, 21}) {
        SCOPED_TRACE(size);
        // Dark exactly where row and column have the same parity, plus the
        // whole last row: a pattern that tells every row from its neighbour.
        auto dark = [size](int r, int c) { return (r + c) % 2 == 0 || r == size - 1; };
        const std::string text = RenderTerminal(TTerminalStyle::Utf8, size, dark, false);
        const auto rows = ReadTerminal(text, TTerminalStyle::Utf8);
        const int side = size + 2 * kQuietModules;
        ASSERT_EQ(static_cast<int>(rows.size()), (side + 1) / 2 * 2);
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < side; ++x) {
                const int r = y - kQuietModules, c = x - kQuietModules;
                const bool expected = r >= 0 && r < size && c >= 0 && c < size && dark(r, c);
                ASSERT_EQ(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '1', expected)
                    << "row " << y << " column " << x;
            }
    }
}

}  // namespace
