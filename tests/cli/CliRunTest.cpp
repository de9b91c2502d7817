// ovistrel-cli's units called in the process: the exit status and message of
// every kind of command line, bounded reading of standard input, where
// pictures may be written, and the picture options (margin, zoom, colours,
// styles, the payment kind) as they reach the file.
#include "tests/cli/RunTool.h"

#include "cli/Input.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace clitest;

// Each row below is run through RunTool with its standard input. The exit status must match, and
// so must the first line of standard output on success or of the error stream otherwise. The
// statuses group as the section comments name them: 0 done, 1 data does not fit, 2 usage, 3 input,
// output or a failed read-back, 4 some batch rows failed.
TEST(CliRun, ExitStatusAndMessage)
{
    // Joining the scratch directory with a name by operator/ yields a std::string path, which is
    // passed straight into argument lists and expected messages.
    TScratch dir;
    // Several refused rows name this same file, and the check after the loop proves none of them
    // created it.
    const std::string png = dir / "x.png";
    struct TCase {
        std::vector<std::string> Args;
        std::string Input;
        int Status;
        // Input feeds standard input, used by the "-" and --batch rows; it is empty for most rows.
        std::string FirstLine;  // of standard output on success, of the error stream otherwise
    };
    // The "does not fit" rows sit one unit past the stated limit: 2954 'a' bytes against 2953 at
    // L, and 3058 digits against 3057 at H. The é rows use 1477 two-byte UTF-8 characters, so 2954
    // bytes, whose stated limit is 2952. "-lq" joins -l and its value Q in one argument. The
    // unknown-option hints list every full option starting with the prefix given, as "--b" shows.
    const TCase cases[] = {
        // Conventions
        {{"--help"}, "", 0, "usage: ovistrel-cli [options] [TEXT | -]"},
        {{"-h"}, "", 0, "usage: ovistrel-cli [options] [TEXT | -]"},
        {{"--version"}, "", 0, "ovistrel-cli " OVISTREL_TEST_VERSION},
        {{"--payload", "--ssid", "Cafe", "--kind=wifi"}, "", 0, "WIFI:S:Cafe;T:WEP;;"},
        {{"--kind", "phone", "--phone=+1 555", "--payload"}, "", 0, "TEL:+1555"},
        {{"--payload", "-"}, "from standard input", 0, "from standard input"},
        {{"--payload", "--", "-v"}, "", 0, "-v"},
        // 1: the data does not fit, with how much fits in the unit of the text
        {{"--matrix", std::string(2954, 'a')}, "", 1, "ovistrel-cli: the data does not fit: 2954 bytes; at most 2953 fit at level L"},
        {{"--matrix", "-l", "H", std::string(3058, '7')}, "", 1, "ovistrel-cli: the data does not fit: 3058 digits; at most 3057 fit at level H"},
        {{"--matrix", Repeat("\u00e9", 1477)}, "", 1, "ovistrel-cli: the data does not fit: 2954 bytes; at most 2952 fit at level L"},
        {{"--matrix", "-lq"}, std::string(2421, 'A'), 1, "ovistrel-cli: the data does not fit: 2421 characters; at most 2420 fit at level Q"},
        // 2: nothing to encode, pictures and matrix alike
        {{"--matrix", ""}, "", 2, "ovistrel-cli: nothing to encode"},
        {{"--matrix"}, "", 2, "ovistrel-cli: nothing to encode"},
        {{"-o", png, ""}, "", 2, "ovistrel-cli: nothing to encode"},
        // 2: options and values
        {{"--kin", "wifi"}, "", 2, "ovistrel-cli: unknown option '--kin' (options are written in full; did you mean --kind?)"},
        {{"--b", "x.csv"}, "", 2, "ovistrel-cli: unknown option '--b' (options are written in full; did you mean --beneficiary, --bic, --batch, --bg, --bottom?)"},
        {{"--bogus"}, "", 2, "ovistrel-cli: unknown option '--bogus'"},
        {{"-x"}, "", 2, "ovistrel-cli: unknown option '-x'"},
        {{"--matrix=yes", "a"}, "", 2, "ovistrel-cli: --matrix takes no value"},
        {{"--matrix", "-l"}, "", 2, "ovistrel-cli: -l needs a value (L|M|Q|H)"},
        {{"--matrix", "-l", "X", "a"}, "", 2, "ovistrel-cli: --level must be L, M, Q or H, not 'X'"},
        {{"--matrix", "-v", " 5", "a"}, "", 2, "ovistrel-cli: --min-version must be a whole number from 1 to 40, not ' 5'"},
        {{"--matrix", "-v", "+5", "a"}, "", 2, "ovistrel-cli: --min-version must be a whole number from 1 to 40, not '+5'"},
        {{"--matrix", "-v41", "a"}, "", 2, "ovistrel-cli: --min-version must be a whole number from 1 to 40, not '41'"},
        {{"--matrix", "-z", "0", "a"}, "", 2, "ovistrel-cli: --zoom must be a whole number from 1 to 32767, not '0'"},
        {{"--matrix", "-z", "32768", "a"}, "", 2, "ovistrel-cli: --zoom must be a whole number from 1 to 32767, not '32768'"},
        {{"--matrix", "-m", "101", "a"}, "", 2, "ovistrel-cli: --margin must be a whole number from 0 to 100, not '101'"},
        {{"--matrix", "--margin=-1", "a"}, "", 2, "ovistrel-cli: --margin must be a whole number from 0 to 100, not '-1'"},
        {{"--matrix", "--fg", "-00001", "a"}, "", 2, "ovistrel-cli: --fg must be a colour RRGGBB or RRGGBBAA of hex digits, not '-00001'"},
        {{"--matrix", "--fg", "0x1234", "a"}, "", 2, "ovistrel-cli: --fg must be a colour RRGGBB or RRGGBBAA of hex digits, not '0x1234'"},
        {{"--matrix", "--bg", " FFFFF", "a"}, "", 2, "ovistrel-cli: --bg must be a colour RRGGBB or RRGGBBAA of hex digits, not ' FFFFF'"},
        {{"--matrix", "--bg", "FFFFFF0", "a"}, "", 2, "ovistrel-cli: --bg must be a colour RRGGBB or RRGGBBAA of hex digits, not 'FFFFFF0'"},
        {{"--matrix", "--bg", "FFFFFFG0", "a"}, "", 2, "ovistrel-cli: --bg must be a colour RRGGBB or RRGGBBAA of hex digits, not 'FFFFFFG0'"},
        // Options of other tools: a hint that names ours
        {{"-s", "5", "a"}, "", 2, "ovistrel-cli: unknown option '-s' (did you mean -z/--zoom (pixels per module)?)"},
        {{"-s5", "a"}, "", 2, "ovistrel-cli: unknown option '-s' (did you mean -z/--zoom (pixels per module)?)"},
        {{"-d", "300", "a"}, "", 2, "ovistrel-cli: unknown option '-d' (did you mean --dpi?)"},
        {{"--foreground=FF0000", "a"}, "", 2, "ovistrel-cli: unknown option '--foreground=FF0000' (did you mean --fg?)"},
        {{"--background", "FFFFFF", "a"}, "", 2, "ovistrel-cli: unknown option '--background' (did you mean --bg?)"},
        {{"-t", "PNG", "a"}, "", 2, "ovistrel-cli: --terminal must be utf8, ansi or ascii, not 'PNG' (a picture is written with -o FILE.png, or -o - --format png)"},
        // An alpha the format cannot carry
        {{"-o", dir / "a.bmp", "--bg", "FFFFFF00", "a"}, "", 2, "ovistrel-cli: BMP has no transparency: --bg alpha must be FF, not 00 (PNG, SVG and PDF carry it)"},
        {{"-o", dir / "a.bmp", "--fg", "#00000080", "a"}, "", 2, "ovistrel-cli: BMP has no transparency: --fg alpha must be FF, not 80 (PNG, SVG and PDF carry it)"},
        {{"-o", dir / "a.gif", "--bg", "FFFFFF80", "a"}, "", 2, "ovistrel-cli: GIF has no partial transparency: --bg alpha must be FF or 00 (no background), not 80 (PNG, SVG and PDF carry it)"},
        {{"-o", "-", "--format", "eps", "--fg", "000000fe", "a"}, "", 2, "ovistrel-cli: EPS draws the modules opaque: --fg alpha must be FF, not FE (PNG, SVG and PDF carry it)"},
        {{"--matrix", "--font-size", "nan", "a"}, "", 2, "ovistrel-cli: --font-size must be a size from 1 to 500 points, not 'nan'"},
        {{"--matrix", "--font-size", "1e2", "a"}, "", 2, "ovistrel-cli: --font-size must be a size from 1 to 500 points, not '1e2'"},
        {{"--matrix", "--font-size", "500.5", "a"}, "", 2, "ovistrel-cli: --font-size must be a size from 1 to 500 points, not '500.5'"},
        {{"--matrix", "two", "texts"}, "", 2, "ovistrel-cli: give the text as one argument (quote it)"},
        {{"--ssid", "Cafe", "--payload"}, "", 2, "ovistrel-cli: --ssid does not apply to --kind text"},
        {{"--kind", "wifi", "--ssid", "N", "--net-type", "WPA2", "--payload"}, "", 2, "ovistrel-cli: --net-type must be WEP, WPA, none or WPA3, not 'WPA2'"},
        {{"--kind", "wifi", "--ssid", "N", "--hidden=yes"}, "", 2, "ovistrel-cli: --hidden takes no value"},
        {{"--hidden", "--payload", "a"}, "", 2, "ovistrel-cli: --hidden does not apply to --kind text"},
        {{"--kind", "contact", "--name", "A", "--contact-format", "xml", "--payload"}, "", 2,
         "ovistrel-cli: --contact-format must be mecard or vcard, not 'xml'"},
        {{"--kind", "geo", "--latitude", "90.01", "--longitude", "-180", "--payload"}, "", 2,
         "ovistrel-cli: missing or invalid: --latitude (a number from -90 to 90)"},
        // Field errors of the newer kinds say why, and write nothing.
        {{"--kind", "event", "--summary", "x", "--start", "2026-02-29", "-o", png}, "", 2,
         "ovistrel-cli: missing or invalid: --start (a date 2026-12-24 or a time 2026-12-24T18:00[:00][Z])"},
        {{"--kind", "event", "--summary", "x", "--start", "2026-12-24T18:00", "--end", "2026-12-24T17:59", "-o", png}, "", 2,
         "ovistrel-cli: missing or invalid: --end (not before the start)"},
        {{"--kind", "payment", "--beneficiary", "N", "--iban", "GB82WEST12345698765433", "-o", png}, "", 2,
         "ovistrel-cli: missing or invalid: --iban (not a valid IBAN)"},
        {{"--kind", "payment", "--iban", "GB82WEST12345698765432", "--amount", "1,5", "-o", png}, "", 2,
         "ovistrel-cli: missing or invalid: --beneficiary (required), --amount (from 0.01 to 999999999.99 with at most two decimals)"},
        {{"--kind", "payment", "--beneficiary", "N", "--iban", "GB82WEST12345698765432", "--reference", "RF18539007547034",
          "--remittance", "x", "-o", png}, "", 2,
         "ovistrel-cli: missing or invalid: --reference (a reference or a remittance text, not both), --remittance (a "
         "reference or a remittance text, not both)"},
        {{"--kind", "sms", "--payload"}, "", 2, "ovistrel-cli: missing or invalid: --phone (required)"},
        {{"--kind", "geo", "--latitude", "x", "--payload"}, "", 2, "ovistrel-cli: missing or invalid: --latitude (a number from -90 to 90), --longitude (required)"},
        {{"--kind", "url", "--url", "u", "hello"}, "", 2, "ovistrel-cli: TEXT is only for --kind text; give the fields of --kind url as options"},
        {{"--kind", "nonsense"}, "", 2, "ovistrel-cli: --kind must be one of text, sms, phone, email, contact, url, geo, wifi, event, payment, not 'nonsense'"},
        {{"a"}, "", 2, "ovistrel-cli: nothing to do: give -o FILE, -o -, --terminal, --matrix or --payload"},
        {{"-o", dir / "x.jpg", "a"}, "", 2, "ovistrel-cli: --output must name a .png, .gif, .bmp, .svg, .pdf or .eps file (or give --format), not '" + dir / "x.jpg" + "'"},
        {{"-o", png, "--format", "gif", "a"}, "", 2, "ovistrel-cli: --format gif does not match the extension of '" + png + "'"},
        {{"-o", "-", "--matrix", "a"}, "", 2, "ovistrel-cli: -o - writes the picture to standard output; it cannot go with --matrix, --payload or --terminal"},
        {{"-t", "sixel", "a"}, "", 2, "ovistrel-cli: --terminal must be utf8, ansi or ascii, not 'sixel'"},
        {{"--batch", "-", "hello"}, "", 2, "ovistrel-cli: --batch takes the texts from its CSV file, not from TEXT"},
        {{"--batch", "-"}, "", 2, "ovistrel-cli: the CSV file is empty; its first row must name the columns"},
        {{"--batch", "-", "-o", dir.Path().string()}, "text,colour\n", 2, "ovistrel-cli: unknown column 'colour' in the CSV header; columns are text, kind, output and the field options without dashes (ssid, password, ...)"},
        // 4: some batch rows failed (an empty text here), the rest written
        {{"--batch", "-", "-o", dir.Path().string()}, "text\nfine\n\"\"\n", 4, "ovistrel-cli: row 2: nothing to encode"},
        // --eci and --verify: both readers on the picture written (or, with
        // --matrix, the one that would be); 3 with the reason when it does
        // not read back as the text
        {{"--matrix", "--eci", "on", "a"}, "", 2, "ovistrel-cli: --eci must be auto or off, not 'on'"},
        {{"--verify", "--matrix", "hello"}, "", 0, "version 1 mask 2"},
        {{"--verify", "-o", dir / "cafe.png", "caf\u00e9"}, "", 0, ""},
        {{"--verify", "-o", dir / "black.png", "--fg", "000000", "--bg", "000000", "hello"}, "", 3,
         "ovistrel-cli: the picture does not read back: Does not scan; Low contrast (1.0 : 1) (zxing-cpp: finds no "
         "readable symbol in the picture; zbar: finds no readable symbol in the picture)"},
        {{"--eci", "off", "--verify", "-o", dir / "undeclared.png", "caf\u00e9"}, "", 3,
         "ovistrel-cli: the picture does not read back: zbar reads: caf\u77c7 (zxing-cpp: reads exactly the text of "
         "the symbol; zbar: reads \u201ccaf\u77c7\u201d, not the text of the symbol)"},
        // 3: input and output
        {{"-o", dir / "missing/x.png", "a"}, "", 3, "ovistrel-cli: Cannot write \"" + dir / "missing/x.png" + "\": No such file or directory"},
        {{"--batch", dir.Path().string()}, "", 3, "ovistrel-cli: cannot read '" + dir.Path().string() + "': Is a directory"},
        {{"--batch", dir / "none.csv"}, "", 3, "ovistrel-cli: cannot read '" + dir / "none.csv" + "': No such file or directory"},
        // A missing folder is made, but only one level of it.
        {{"--batch", "-", "-o", dir / "none/deeper"}, "text\na\n", 3, "ovistrel-cli: cannot write into '" + dir / "none/deeper" + "': No such file or directory"},
        {{"--batch", "-", "-o", dir.Path().string()}, "text\r\n\r\n", 2, "ovistrel-cli: the CSV file has a header row but no rows"},
    };
    // The cases share one scratch directory, so rows that write (the batch and --verify rows)
    // leave files that later rows may meet.
    for (const TCase& c : cases) {
        // Only the first 20 characters of the last argument go into the trace, because some of
        // them are thousands of characters long.
        SCOPED_TRACE(c.Args[0] + " " + c.Args.back().substr(0, 20));
        // RunTool gives back the exit status and both captured streams.
        const TResult r = RunTool(c.Args, c.Input);
        EXPECT_EQ(r.Status, c.Status);
        // For the café --verify row the expected empty string is the first line of standard
        // output, so a successful check prints nothing there.
        EXPECT_EQ(FirstLine(c.Status == 0 ? r.Out : r.Err), c.FirstLine);
        if (c.Status != 0) {
            // A refused run must not have printed a partial matrix, payload or picture on standard
            // output before failing.
            EXPECT_EQ(r.Out, "");
        }
    }
    // Nothing half-written is left by the refused runs.
    EXPECT_FALSE(fs::exists(png));
}

// An endless standard input: reading stops just past 10 MiB.
class TEndless : public std::streambuf {
public:
    // Counts every byte handed to the reader, so the test can bound how far past the limit the
    // tool read.
    std::size_t Given = 0;

protected:
    // Refills the same 4096-byte chunk of '7' on every call and never reports end of file. The
    // only thing that can stop the reader is its own size limit.
    int_type underflow() override
    {
        // Refilling the whole chunk each time keeps the get area valid, because setg below points
        // into this string.
        FChunk.assign(4096, '7');
        Given += FChunk.size();
        // Makes the whole chunk readable. The returned character is the first one of the new get
        // area and is not consumed by returning it.
        setg(FChunk.data(), FChunk.data(), FChunk.data() + FChunk.size());
        return traits_type::to_int_type('7');
    }

private:
    // Owns the characters the get area points into, so it must live as long as the stream buffer.
    std::string FChunk;
};

// A standard input whose reading fails after the given text, the way a file
// stream's buffer reports an I/O error: by throwing.
class TBroken : public std::streambuf {
public:
    // The member is initialised before the body runs, so setg points into FText's own storage. The
    // given text reads normally, and underflow is reached only once it is used up.
    explicit TBroken(std::string text = "") : FText(std::move(text)) { setg(FText.data(), FText.data(), FText.data() + FText.size()); }

protected:
    int_type underflow() override
    {
        // The tool's message ends in "Input/output error", the system text for EIO, so errno is
        // set before throwing.
        errno = EIO;
        // std::istream catches an exception thrown by its buffer and sets badbit. It rethrows only
        // if badbit is in its exceptions mask, so the tool must handle either outcome.
        throw std::ios_base::failure("read");
    }

private:
    // Holds the text the get area covers; moved in once and never changed afterwards.
    std::string FText;
};

// Calls RunCli in the process rather than through RunTool, so the stream buffers above can stand
// in for standard input.
TEST(CliRun, StandardInputIsReadOnlyAsFarAsItCanBeUsed)
{
    TEndless endless;
    std::istream in(&endless);
    std::ostringstream out, err;
    TCliStreams io{in, out, err, false, false, {}};
    const std::vector<std::string> args = {"--matrix"};
    // An input over the limit is a usage error, not an I/O error. The tool stops reading instead
    // of buffering the endless stream.
    EXPECT_EQ(RunCli(args, io), kExitUsage);
    EXPECT_EQ(err.str(), "ovistrel-cli: standard input holds more than 10 MiB, far more than a symbol holds\n");
    // The bound allows the reader two 64 KiB blocks past kMaxStandardInputBytes. Any reading that
    // ran on to the end of the input would blow past it.
    EXPECT_LE(endless.Given, kMaxStandardInputBytes + 2 * 65536);

    // With no text at all, the very first read throws.
    TBroken broken;
    std::istream bad(&broken);
    std::ostringstream out2, err2;
    TCliStreams io2{bad, out2, err2, false, false, {}};
    EXPECT_EQ(RunCli(args, io2), kExitIo);
    // The reason comes from errno, which TBroken set to EIO.
    EXPECT_EQ(FirstLine(err2.str()), "ovistrel-cli: cannot read standard input: Input/output error");

    // A batch whose input fails part way: the rows before are written, the
    // failure is an input error, not a crash.
    TScratch dir;
    // The header and one full row read cleanly. The throw comes while reading the unfinished
    // second row, so row 1 is the last one complete.
    TBroken midway("text,output\nfirst,first.png\nsecond,");
    std::istream csv(&midway);
    std::ostringstream out3, err3;
    TCliStreams io3{csv, out3, err3, false, false, {}};
    // "-" takes the CSV from standard input; -o names the directory the rows' output files go
    // into.
    const std::vector<std::string> batch = {"--batch", "-", "-o", dir.Path().string()};
    // The failure midway counts as an input error (kExitIo), not as a failed row, and the message
    // names the last row read.
    EXPECT_EQ(RunCli(batch, io3), kExitIo);
    EXPECT_EQ(err3.str(), "ovistrel-cli: cannot read standard input after row 1: Input/output error\n");
    // The row written before the failure stays on disk.
    EXPECT_TRUE(fs::exists(dir / "first.png"));
}

// Where a picture may not go, or cannot be checked, whatever was there stays.
TEST(CliRun, WriteTargets)
{
    TScratch dir;
    const std::string old = "old picture";
    // 251 'n's plus ".png" make 255 bytes, the NAME_MAX of common Linux file systems. Both a new
    // and a replaced file of that name must still be written.
    const std::string longName = std::string(251, 'n') + ".png";
    // Only the start of the --verify failure message is fixed; the reasons after it are not
    // compared.
    const std::string unreadable = "ovistrel-cli: the picture does not read back";
    struct TCase {
        const char* Name;
        std::string File;
        bool Exists;
        // Applied with chmod only when the file exists before the run.
        mode_t Mode;
        std::vector<std::string> Options;
        int Status;
        std::string Err;  // the start of the message
    };
    // The failing --verify cases draw black on black, the same colours that earlier read back as
    // "Low contrast (1.0 : 1)".
    const TCase cases[] = {
        {"write-protected", "ro.png", true, 0444, {}, kExitIo,
         "ovistrel-cli: Cannot write \"" + dir / "ro.png" + "\": Permission denied: the file is write-protected"},
        {"255-byte name, new", longName, false, 0644, {}, kExitOk, ""},
        {"255-byte name, replaced", longName, true, 0644, {}, kExitOk, ""},
        {"failed verify keeps the old file", "old.png", true, 0644, {"--verify", "--fg", "000000", "--bg", "000000"},
         kExitIo, unreadable},
        {"failed verify writes no file", "new.png", false, 0644, {"--verify", "--fg", "000000", "--bg", "000000"},
         kExitIo, unreadable},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = dir / c.File;
        // Clears what an earlier case or run left. Removing a missing path just returns false.
        fs::remove(path);
        if (c.Exists) {
            // The old content is not a picture, so a kept file is recognised by its bytes.
            std::ofstream(path) << old;
            // ASSERT stops this case if the mode cannot be set, since the expectations below would
            // be meaningless.
            ASSERT_EQ(chmod(path.c_str(), c.Mode), 0);
        }
        std::vector<std::string> args = c.Options;
        // Options go first and the text last, matching the order in every other test.
        args.insert(args.end(), {"-o", path, "hello"});
        const TResult r = RunTool(args);
        EXPECT_EQ(r.Status, c.Status);
        // An empty expected prefix compares equal to substr(0, 0), so the successful cases do not
        // check the error stream.
        EXPECT_EQ(r.Err.substr(0, c.Err.size()), c.Err) << r.Err;
        if (c.Status == kExitOk) {
            // Decoded reads the written picture back, so success means the file holds a readable
            // symbol of the text.
            EXPECT_EQ(Decoded(path), "hello");
        } else if (c.Exists) {
            // Both a write-protected target and a failed check must leave the earlier bytes
            // untouched.
            EXPECT_EQ(ReadFile(path), old);
        } else {
            EXPECT_FALSE(fs::exists(path));
        }
        // Nothing half-written beside it.
        for (const std::string& name : Entries(dir.Path())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        // Removing the 0444 file needs write permission on the directory, not on the file, so the
        // next case can start clean.
        fs::remove(path);
    }
}

// -m/--margin: the quiet zone of the terminal drawing and of the picture;
// below the standard's four modules a note says so, and --verify reports
// honestly whether the readers still find the symbol.
TEST(CliRun, MarginSetsTheQuietZone)
{
    // Holds the pictures of every margin and the batch output.
    TScratch dir;
    // --matrix prints the symbol with no quiet zone, so its rows are the reference every margin is
    // padded around.
    const auto matrix = MatrixRows(RunTool({"--matrix", "HELLO"}).Out);
    const int size = static_cast<int>(matrix.size());
    const std::string note = "ovistrel-cli: note: a quiet zone of ";
    // Margins 0, 1 and 3 must bring the note; 4 and 9 must not.
    for (int margin : {0, 1, 3, 4, 9}) {
        SCOPED_TRACE(margin);
        const TResult r = RunTool({"-t", "ascii", "-m", std::to_string(margin), "HELLO"});
        ASSERT_EQ(r.Status, 0);
        EXPECT_EQ(r.Err.starts_with(note), margin < 4) << r.Err;
        // The ASCII drawing is read back into rows of '0' (light) and '1' (dark) modules.
        const auto rows = ReadTerminal(r.Out, TTerminalStyle::Ascii);
        // For HELLO's 21 modules and margin 3 the side is 21 + 2 × 3 = 27.
        const int side = size + 2 * margin;
        ASSERT_EQ(static_cast<int>(rows.size()), side);
        // With margin 3 a symbol row becomes "000" + row + "000".
        const std::string light(static_cast<std::size_t>(margin), '0');
        for (int y = 0; y < side; ++y) {
            // Maps drawing row y to symbol row r0. With margin 3, rows 0 to 2 are all light and
            // row 3 is symbol row 0.
            const int r0 = y - margin;
            EXPECT_EQ(rows[static_cast<std::size_t>(y)],
                      r0 >= 0 && r0 < size ? light + matrix[static_cast<std::size_t>(r0)] + light
                                           : std::string(static_cast<std::size_t>(side), '0'))
                << "row " << y;
        }

        // The picture: the symbol at `margin` modules from each edge, read back.
        const std::string png = dir / ("m" + std::to_string(margin) + ".png");
        // Zoom 4 makes each module 4 × 4 pixels, so module positions convert to pixels by
        // multiplying by 4.
        const TResult written = RunTool({"-o", png, "-z", "4", "--margin=" + std::to_string(margin), "HELLO"});
        ASSERT_EQ(written.Status, 0) << written.Err;
        const QImage picture(QString::fromStdString(png));
        // For margin 3: (21 + 6) × 4 = 108 pixels wide.
        EXPECT_EQ(picture.width(), (size + 2 * margin) * 4);
        // The first symbol pixel, at margin × 4 on both axes, is the top-left corner of the
        // top-left finder, which is always dark.
        EXPECT_EQ(picture.pixelColor(margin * 4, margin * 4), QColor(Qt::black));  // the finder's corner
        if (margin > 0) {
            // The pixel just left of it belongs to the quiet zone and must be light; with margin 0
            // there is no such pixel.
            EXPECT_EQ(picture.pixelColor(margin * 4 - 1, margin * 4), QColor(Qt::white));
        }
        // Margin 0 is not decoded here, because readers may miss a symbol with no quiet zone; the
        // --verify run below covers it.
        if (margin >= 1) {
            const auto decoded = DecodeImage(picture);
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->Bytes, "HELLO");
        }
    }
    // The note comes once for a batch too; the drawing of the matrix alone needs none.
    EXPECT_EQ(RunTool({"--matrix", "-m", "0", "HELLO"}).Err, "");
    // Two data rows share the one run, and the expected error stream holds the note exactly once.
    const TResult batch = RunTool({"--batch", "-", "-o", dir.Path().string(), "-m", "2"}, "text\na\nb\n");
    EXPECT_EQ(batch.Status, 0);
    EXPECT_EQ(batch.Err, "ovistrel-cli: note: a quiet zone of 2 modules; the standard asks for 4, and readers may "
                         "miss the symbol without it\n");
    // Without any quiet zone --verify either reads the symbol or says it does not.
    const TResult verified = RunTool({"--verify", "-o", dir / "bare.png", "-m", "0", "HELLO"});
    // Either outcome is accepted, but a failure must be an I/O status that gives the reason.
    if (verified.Status != 0) {
        EXPECT_EQ(verified.Status, kExitIo);
        EXPECT_NE(verified.Err.find("does not read back"), std::string::npos) << verified.Err;
    }
}

// The zoom of the command line knows no 10: any picture within the size
// limit is drawn, a larger one is refused like data that does not fit.
TEST(CliRun, ZoomIsBoundOnlyByThePictureSize)
{
    TScratch dir;
    // Zoom 25 is well past 10 and must still be drawn.
    const TResult big = RunTool({"-o", dir / "z25.png", "-z", "25", "HELLO"});
    ASSERT_EQ(big.Status, 0) << big.Err;
    const QImage picture(QString::fromStdString(dir / "z25.png"));
    // 29 modules × 25 pixels = 725 pixels a side.
    EXPECT_EQ(picture.width(), 29 * 25);
    const auto decoded = DecodeImage(picture);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Bytes, "HELLO");

    // 29 modules x 282 pixels = 8178, a square within the 64 million
    // pixels; at 283 it is past them.
    EXPECT_EQ(RunTool({"-o", dir / "largest.svg", "-z", "282", "HELLO"}).Status, 0);
    // 29 × 283 = 8207, and 8207² = 67,354,849 pixels. 8178² = 66,879,684 passes, so the total
    // limit lies between these two.
    const TResult huge = RunTool({"-o", dir / "huge.png", "-z", "283", "HELLO"});
    // A picture too large is refused with the same status as data that does not fit.
    EXPECT_EQ(huge.Status, kExitDoesNotFit);
    EXPECT_EQ(huge.Err, "ovistrel-cli: the picture would be 8207 x 8207 pixels; at most 32767 pixels a side and 64 "
                        "million pixels in all are drawn\n");
    // The refusal comes before anything is written.
    EXPECT_FALSE(fs::exists(dir / "huge.png"));
}

// RRGGBBAA: PNG keeps both opacities, in its palette and (with a caption's
// many colours) in RGBA rows; SVG and PDF name them; a batch row whose
// format cannot carry them fails alone.
TEST(CliRun, ColoursWithAlphaWhereTheFormatHasIt)
{
    TScratch dir;
    // The three paths take the same options; only the extension picks the format.
    const std::string png = dir / "alpha.png", svg = dir / "alpha.svg", pdf = dir / "alpha.pdf";
    for (const std::string& path : {png, svg, pdf})
        ASSERT_EQ(RunTool({"-o", path, "--fg", "FF000080", "--bg", "#FFFF0040", "-z", "4", "HELLO"}).Status, 0) << path;
    // Converting to ARGB32 makes pixel() return the alpha whether the PNG was stored with a
    // palette or as RGBA rows.
    const QImage image = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_ARGB32);
    // Pixel (0, 0) lies in the quiet zone, so it holds the background; the "#" prefix of --bg is
    // accepted.
    EXPECT_EQ(image.pixel(0, 0), qRgba(255, 255, 0, 0x40));
    // With zoom 4 and the default margin 4, (16, 16) is the first pixel of the top-left finder.
    EXPECT_EQ(image.pixel(16, 16), qRgba(255, 0, 0, 0x80));  // the finder's corner
    const std::string svgText = ReadFile(svg);
    // Opacity is alpha / 255 to three decimals: 0x40 is 64 / 255 ≈ 0.251.
    EXPECT_NE(svgText.find("fill=\"#ffff00\" fill-opacity=\"0.251\""), std::string::npos) << svgText;
    // 0x80 is 128 / 255 ≈ 0.502.
    EXPECT_NE(svgText.find("stroke=\"#ff0000\" stroke-opacity=\"0.502\""), std::string::npos);
    // The PDF names the same two opacities as graphics states.
    EXPECT_NE(ReadFile(pdf).find("/ExtGState << /Back << /ca 0.251 >> /Fore << /ca 0.502 >> >>"), std::string::npos);

    // A background of alpha 00 is --transparent; opaque colours change nothing.
    const std::string clear = dir / "clear.png", plain = dir / "plain.png", opaque = dir / "opaque.png";
    // Alpha 00 on the background needs no separate option.
    ASSERT_EQ(RunTool({"-o", clear, "--bg", "FFFFFF00", "HELLO"}).Status, 0);
    EXPECT_EQ(qAlpha(QImage(QString::fromStdString(clear)).pixel(0, 0)), 0);
    ASSERT_EQ(RunTool({"-o", plain, "HELLO"}).Status, 0);
    ASSERT_EQ(RunTool({"-o", opaque, "--fg", "000000FF", "--bg", "FFFFFFff", "HELLO"}).Status, 0);
    // Byte equality shows that alpha FF, in either letter case, writes exactly the picture of the
    // default colours.
    EXPECT_EQ(ReadFile(opaque), ReadFile(plain));

    // The options apply to every row. Row 2 asks for BMP, which cannot carry alpha 80.
    const TResult batch =
        RunTool({"--batch", "-", "-o", dir.Path().string(), "--bg", "FFFFFF80"}, "text,output\na,a.png\nb,b.bmp\n");
    // The failing row does not stop the batch; the status reports that some rows failed.
    EXPECT_EQ(batch.Status, kExitSomeRowsFailed);
    // Rows are counted from the first data row, so b.bmp is row 2.
    EXPECT_EQ(FirstLine(batch.Err),
              "ovistrel-cli: row 2: BMP has no transparency: --bg alpha must be FF, not 80 (PNG, SVG and PDF carry it)");
    EXPECT_TRUE(fs::exists(dir / "a.png"));
    // The refused row writes nothing.
    EXPECT_FALSE(fs::exists(dir / "b.bmp"));
}

// The payment symbol is level M, version 13 at most and declares no
// character set: its modules are those of the same text made with --eci off
// at level M. -l and -v are overridden with a note.
TEST(CliRun, PaymentSymbolFollowsItsStandard)
{
    // Built from two-byte é characters, with the tall amount and 60-character remittance, so the
    // text makes a large symbol.
    std::string name;
    for (int i = 0; i < 70; ++i) name += "\u00e9";  // 140 bytes
    // Filled out with amount, purpose, remittance and info fields, close to the largest payment
    // text.
    const std::vector<std::string> fields = {
        "--kind", "payment", "--beneficiary", name, "--iban", "DE89 3704 0044 0532 0130 00", "--bic", "COBADEFFXXX",
        "--amount", "999999999.99", "--purpose", "GDDS", "--remittance", std::string(60, 'r'), "--info", "x"};
    // The lambda copies the fields, appends --payload and is called at once, leaving fields
    // unchanged for the loop below.
    const TResult payload = RunTool([&] { auto a = fields; a.push_back("--payload"); return a; }());
    ASSERT_EQ(payload.Status, 0) << payload.Err;
    // Drops the newline that ends the printed payload.
    const std::string text = payload.Out.substr(0, payload.Out.size() - 1);

    const struct {
        std::vector<std::string> Options;
        std::string Note;
    } cases[] = {
        {{}, ""},
        {{"-l", "H"}, "ovistrel-cli: the payment symbol is always level M; -l is ignored\n"},
        {{"-l", "M", "-v", "20"}, "ovistrel-cli: the payment symbol is at most version 13; -v is lowered to it\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Note);
        // Only the "-v 20" case has four options, so this picks the case whose version is lowered.
        const bool lowered = c.Options.size() == 4;
        // The reference symbol is the plain text with --eci off at level M. Its minimum version is
        // 13 where the payment run lowers -v to 13, and 1 elsewhere.
        const TResult plain = RunTool({"--eci", "off", "-l", "M", "-v", lowered ? "13" : "1", "--matrix", text});
        ASSERT_EQ(plain.Status, 0);
        std::vector<std::string> args = fields;
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        args.push_back("--matrix");
        // The same fields with the case's options, ending in --matrix.
        const TResult r = RunTool(args);
        ASSERT_EQ(r.Status, 0) << r.Err;
        // Each case brings its own note, or none when no options are given.
        EXPECT_EQ(r.Err, c.Note);
        // The whole --matrix output, rows and first line alike, must equal that of the reference.
        EXPECT_EQ(r.Out, plain.Out);
        // The first line of the --matrix output is skipped; the rows follow it.
        std::istringstream rows(r.Out.substr(r.Out.find('\n') + 1));
        std::vector<std::string> matrix;
        // operator>> splits on whitespace, so each row comes back as one token of '0' and '1'.
        for (std::string row; rows >> row;) matrix.push_back(row);
        // The decoder asks for module (y, x) through the callback; '1' is dark.
        const auto decoded = DecodeMatrix(static_cast<int>(matrix.size()),
                                          [&](int y, int x) { return matrix[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '1'; });
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Bytes, text);
        EXPECT_EQ(decoded->ECLevel, "M");
        // A version v symbol has 17 + 4v modules a side, so version 13 is 69 modules.
        EXPECT_LE(matrix.size(), 17u + 4 * 13);
    }
}

}  // namespace

// --style and --finder reach the file, and --verify reads the styled picture
// it writes; a zoom below 3 draws square and says so.
TEST(CliRun, StylesReachTheFileAndTheCheck)
{
    TScratch dir;
    const std::string square = dir / "square.png", styled = dir / "styled.png";
    // The square picture at zoom 5 is the reference the styled ones must differ from.
    ASSERT_EQ(RunTool({"-o", square, "-z", "5", "STYLE"}).Status, 0);
    for (const char* style : {"rounded", "dots"}) {
        SCOPED_TRACE(style);
        // --finder is given in its = form; --verify reads the styled file it wrote.
        const TResult r = RunTool({"--verify", "--style", style, "--finder=rounded", "-o", styled, "-z", "5", "STYLE"});
        ASSERT_EQ(r.Status, 0) << r.Err;
        // An empty error stream means the check passed with no note.
        EXPECT_EQ(r.Err, "");
        const QImage picture(QString::fromStdString(styled));
        // Converting both to RGB888 compares pixels alone, not how each file stores them.
        EXPECT_NE(picture.convertToFormat(QImage::Format_RGB888),
                  QImage(QString::fromStdString(square)).convertToFormat(QImage::Format_RGB888));
        // zbar alone must also read exactly the one text.
        EXPECT_EQ(ReadTextsZbar(picture), std::vector<std::string>{"STYLE"});
    }
    // Zoom 2 is below the 3 styles need: the picture is still written, drawn square, with a note.
    const TResult small = RunTool({"--style", "dots", "-o", styled, "-z", "2", "STYLE"});
    EXPECT_EQ(small.Status, 0);
    EXPECT_EQ(small.Err, "ovistrel-cli: note: styles need zoom 3 or more; drawn square\n");
    // An unknown style is a usage error naming the allowed styles.
    const TResult wrong = RunTool({"--style", "circles", "-o", styled, "STYLE"});
    EXPECT_EQ(wrong.Status, kExitUsage);
    EXPECT_NE(wrong.Err.find("--style must be square, rounded or dots"), std::string::npos) << wrong.Err;
    // --finder rejects "dots" even though --style accepts it.
    EXPECT_EQ(RunTool({"--finder", "dots", "-o", styled, "STYLE"}).Status, kExitUsage);
}
