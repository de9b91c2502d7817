// --help: the usage lines, every row of the option table wrapped to 80
// columns, and the notes on batch files and exit status.
#include "cli/OptionTable.h"

std::string HelpText()
{
    std::string text =
        "usage: ovistrel-cli [options] [TEXT | -]\n"
        "       ovistrel-cli --batch FILE.csv [-o FOLDER] [options]\n"
        "       ovistrel-cli --read FILE [--json]\n"
        "Makes a QR Code symbol of TEXT (or of standard input when TEXT is absent or '-')\n"
        "or of the fields of a content kind, and writes it as a picture, draws it in the\n"
        "terminal, or prints its modules.\n";
    // Rows come out in table order. A row with a Section gets a blank line and then the heading.
    // The help row's Section is the empty string, so it gets only the blank line.
    for (const TOptionSpec& spec : OptionTable()) {
        if (spec.Section != nullptr) text += std::string("\n") + spec.Section + (*spec.Section ? "\n" : "");
        // The left column reads like "  -l, --level L|M|Q|H" when the row has a short letter.
        // Without one, six spaces stand in its place, so every long name starts in the same
        // column.
        std::string left = spec.Short != 0 ? std::string("  -") + spec.Short + ", " : std::string("      ");
        left += std::string("--") + spec.Long;
        if (spec.Value != nullptr) left += std::string(" ") + spec.Value;
        constexpr std::size_t kColumn = 30, kWidth = 80;
        // The left part is padded to column 30, where the description starts. For example, "  -l,
        // --level L|M|Q|H" is 21 characters and gets 9 spaces. A left part of 30 or more
        // characters is ended instead, and the description begins on the next line at column 30.
        if (left.size() < kColumn) left.resize(kColumn, ' ');
        else left += "\n" + std::string(kColumn, ' ');
        // The description wrapped at word boundaries within 80 columns.
        std::size_t used = kColumn;
        std::string_view help = spec.Help;
        while (!help.empty()) {
            // Words are split on single spaces. Two spaces in a row give an empty word, which
            // still adds a separator.
            const std::size_t space = help.find(' ');
            const std::string_view word = help.substr(0, space);
            help = space == std::string_view::npos ? std::string_view() : help.substr(space + 1);
            // A new line starts only when the current line already holds a word and this word
            // would pass column 80. For example, with 75 columns used, a 5-letter word needs 81,
            // so it moves down. A word longer than 50 characters stays on its own line and runs
            // past 80.
            if (used > kColumn && used + 1 + word.size() > kWidth) {
                left += "\n" + std::string(kColumn, ' ');
                used = kColumn;
            }
            if (used > kColumn) {
                left += ' ';
                ++used;
            }
            left += word;
            used += word.size();
        }
        text += left + "\n";
    }
    text +=
        "\nLong options are written in full; abbreviations are refused.\n"
        "Batch: the CSV (RFC 4180) has a header row naming its columns: text or the\n"
        "field options without dashes (ssid, password, net-type, ...; hidden takes true\n"
        "or false), and optionally kind and output. Every other option applies to every\n"
        "row. A row without an output cell is named by its content and its row number.\n"
        "\nExit status: 0 done, 1 the data does not fit, 2 bad usage or an invalid field,\n"
        "3 an input or output error, 4 some batch rows failed (the others were written),\n"
        "5 --read found no QR Code, or the picture is missing or unreadable.\n";
    return text;
}
