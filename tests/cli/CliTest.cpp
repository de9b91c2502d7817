// ovistrel-cli as a user runs it: the printed matrix is a symbol a decoder
// reads, the exit status tells what went wrong, pictures scan.
#include "tests/support/Decode.h"

#include <QImage>
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TRun {
    int Status = -1;
    std::string Out;
};

// Wraps an argument in single quotes for /bin/sh so spaces, dollars and backslashes reach the tool
// literally; each embedded single quote becomes '\'' (close, escaped quote, reopen), so it's
// becomes 'it'\''s'.
std::string Quote(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the built tool through the shell and collects everything it prints on standard output.
// Standard error is discarded. With an empty input the tool inherits the test's own standard
// input.
TRun RunCli(const std::vector<std::string>& args, const std::string& input = "")
{
    std::string command = OVISTREL_CLI;
    for (const auto& a : args) command += " " + Quote(a);
    command += " 2>/dev/null";
    // printf '%s' writes the input byte for byte, with no format directives in it interpreted and
    // no newline added, so "no dash either" arrives exactly as written.
    if (!input.empty()) command = "printf '%s' " + Quote(input) + " | " + command;
    TRun run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Out.append(buffer, n);
    const int status = pclose(pipe);
    // A tool killed by a signal is reported as -1, a status no case expects.
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Parses "version V mask M" and the rows of 0 and 1.
struct TMatrix {
    // Mask starts at -1 so that output without a "mask" header fails the EXPECT_GE(m.Mask, 0)
    // check.
    int Version = 0, Mask = -1;
    std::vector<std::string> Rows;
};

// Reads the four header words with >>, dropping the two labels, then takes every remaining
// whitespace-separated token as one row. If the header does not parse, Version ends up 0 and the
// row count fails against 17.
TMatrix ParseMatrix(const std::string& out)
{
    TMatrix m;
    std::istringstream in(out);
    std::string word;
    in >> word >> m.Version >> word >> m.Mask;
    std::string row;
    while (in >> row) m.Rows.push_back(row);
    return m;
}

TEST(Cli, MatrixIsASymbolThatDecodesToTheInput)
{
    struct TCase {
        std::vector<std::string> Args;
        std::string Input;   // standard input when not empty
        std::string Expected;
    };
    // The second case sets level H and version 12 with non-ASCII UTF-8 text. "-" and no text at
    // all both read standard input. The --tilde case expects ~00 to become a NUL byte and ~~ a
    // single ~; the explicit length 4 keeps the NUL in Expected. "--" ends the options.
    const std::vector<TCase> cases = {
        {{"--matrix", "HELLO WORLD"}, "", "HELLO WORLD"},
        {{"--matrix", "-l", "H", "-v", "12", "Gr\xC3\xBC\xC3\x9F" "e"}, "", "Gr\xC3\xBC\xC3\x9F" "e"},
        {{"--matrix", "-"}, "from standard input\n", "from standard input\n"},
        {{"--matrix"}, "no dash either", "no dash either"},
        {{"--matrix", "--tilde", "A~00~B~~"}, "", std::string("A\0B~", 4)},
        {{"--matrix", "--", "--not-an-option"}, "", "--not-an-option"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        const TRun run = RunCli(c.Args, c.Input);
        ASSERT_EQ(run.Status, 0);
        const TMatrix m = ParseMatrix(run.Out);
        // The side length follows from the version: version 1 gives 21 modules, version 12 gives
        // 17 + 48 = 65.
        const int size = 17 + 4 * m.Version;
        ASSERT_EQ(static_cast<int>(m.Rows.size()), size);
        for (const auto& row : m.Rows) ASSERT_EQ(static_cast<int>(row.size()), size);
        EXPECT_GE(m.Mask, 0);
        // The decoder reads a module as dark where the printed character is '1'. The decoded bytes
        // are compared exactly, NUL and newline included.
        const auto decoded = DecodeMatrix(size, [&](int r, int col) { return m.Rows[r][col] == '1'; }, 4);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Bytes, c.Expected);
    }
}

TEST(Cli, ExitStatus)
{
    struct TCase {
        std::vector<std::string> Args;
        int Status;
    };
    // Status 1 is expected for texts of 2954 bytes at the default level and 1274 at level H.
    // Status 2 is expected for a bad level, version, zoom or colour, an unknown option, a missing
    // option value, a text with no output chosen, two texts, and --payload with an incomplete or
    // unknown kind.
    const std::vector<TCase> cases = {
        {{"--matrix", std::string(2954, 'a')}, 1},
        {{"--matrix", "-l", "H", std::string(1274, 'a')}, 1},
        {{"--matrix", "-l", "X", "a"}, 2},
        {{"--matrix", "-v", "0", "a"}, 2},
        {{"--matrix", "-v", "41", "a"}, 2},
        {{"--matrix", "-v", "7x", "a"}, 2},
        {{"-o", "/tmp/x.png", "-z", "32768", "a"}, 2},
        {{"--matrix", "--fg", "12345", "a"}, 2},
        {{"--matrix", "--bogus", "a"}, 2},
        {{"--matrix", "-l"}, 2},
        {{"a"}, 2},
        {{"--matrix", "two", "texts"}, 2},
        {{"--kind", "sms", "--payload"}, 2},
        {{"--kind", "geo", "--ssid", "x", "--payload"}, 2},
        {{"--kind", "nonsense", "--payload"}, 2},
    };
    for (const TCase& c : cases) {
        // Only the first ten characters of the last argument are traced, so the 2954-byte texts do
        // not flood the log.
        SCOPED_TRACE(c.Args[0] + " " + c.Args.back().substr(0, 10));
        EXPECT_EQ(RunCli(c.Args).Status, c.Status);
    }
}

// A full disk behind standard output is a failure with a reason, whether
// the bytes go out at once or stay buffered until the run ends.
TEST(Cli, StandardOutputThatCannotBeWrittenFails)
{
    // Standard error goes to a file so the reason can be checked; each case overwrites the same
    // file.
    const std::string err = testing::TempDir() + "cli-full-stderr.txt";
    for (const std::string args : {"-o - HELLO", "--matrix HELLO", "--payload HELLO", "--version"}) {
        SCOPED_TRACE(args);
        // Writes to /dev/full fail with "no space left", so even a single byte of output cannot be
        // written. Status 3 is expected for a picture, a matrix, a payload and the version text
        // alike.
        const std::string command = std::string(OVISTREL_CLI) + " " + args + " >/dev/full 2>" + err;
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 3);
        std::ifstream file(err);
        const std::string message((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(message.find("cannot write to standard output"), std::string::npos) << message;
    }
}

TEST(Cli, PayloadOfEachKind)
{
    struct TCase {
        std::vector<std::string> Args;
        std::string Payload;
    };
    // The expected payloads show the normalisation. Phone punctuation and spaces are dropped,
    // trailing message spaces are trimmed, and a decimal comma becomes a dot. wpa3 becomes SAE,
    // and ; and " are backslash-escaped. The event end date is written one day later, the amount
    // is padded to EUR10.50, and spaces leave the reference.
    const std::vector<TCase> cases = {
        {{"--kind", "sms", "--phone", "+1 (555) 010-99", "--message", "Hi  "}, "SMS:+155501099:Hi"},
        {{"--kind", "phone", "--phone", "0049 30 1234"}, "TEL:0049301234"},
        {{"--kind", "email", "--email", "ann@example.org"}, "MAILTO:ann@example.org"},
        {{"--kind", "contact", "--name", "Ann", "--company", "Acme", "--email", "a@b.cd"},
         "MECARD:N:Ann\nAcme;EMAIL:a@b.cd;;"},
        {{"--kind", "url", "--url", "ftp://host/x", "--url-standard", "https"}, "MEBKM:URL:https\\://host/x;;"},
        {{"--kind", "geo", "--latitude", "52,52", "--longitude", "13.40", "--altitude", "34"}, "GEO:52.52,13.40,34"},
        {{"--kind", "wifi", "--ssid", "N", "--net-type", "WPA"}, "WIFI:S:N;T:WPA;;"},
        {{"--kind", "text", "plain"}, "plain"},
        {{"--kind", "wifi", "--ssid", "N;1", "--net-type", "wpa3", "--hidden", "--password", "p\"w"},
         "WIFI:S:N\\;1;T:SAE;P:p\\\"w;H:true;;"},
        {{"--kind", "contact", "--contact-format", "vcard", "--name", "Doe, Ann", "--phone", "+1 555"},
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Ann;;;\r\nFN:Doe\\, Ann\r\nTEL:+1555\r\nEND:VCARD\r\n"},
        {{"--kind", "event", "--summary", "Eve", "--start", "2026-12-31", "--end", "2027-01-01", "--location", "Home"},
         "BEGIN:VEVENT\r\nSUMMARY:Eve\r\nDTSTART;VALUE=DATE:20261231\r\nDTEND;VALUE=DATE:20270102\r\n"
         "LOCATION:Home\r\nEND:VEVENT\r\n"},
        {{"--kind", "payment", "--beneficiary", "Red Cross", "--iban", "BE72000000001616", "--amount", "10.5",
          "--reference", "RF18 5390 0754 7034", "--info", "Thanks"},
         "BCD\n002\n1\nSCT\n\nRed Cross\nBE72000000001616\nEUR10.50\n\nRF18539007547034\n\nThanks"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Payload);
        std::vector<std::string> args = c.Args;
        // --payload comes last and makes the tool print the payload text plus a newline instead of
        // drawing a picture.
        args.push_back("--payload");
        const TRun run = RunCli(args);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, c.Payload + "\n");
    }
}

// Every format the extension names, with the colours as written (GIF takes
// each component to 51 x ((c + 3) div 51): 0xE0 -> 204, 0x80 -> 102),
// and zbar reads the file (the vector files once a renderer of their kind
// has turned them into pixels).
TEST(Cli, PicturesInEveryFormatScanWithZbar)
{
    struct TCase {
        const char* Name;
        QColor Back, Fore;
        const char* Render;  // shell command from the file %1 to the PNG %2; none for raster files
    };
    const TCase cases[] = {
        {"picture.png", QColor(0xFF, 0xFF, 0xE0), QColor(0x80, 0, 0), nullptr},
        {"picture.BMP", QColor(0xFF, 0xFF, 0xE0), QColor(0x80, 0, 0), nullptr},
        {"picture.gif", QColor(0xFF, 0xFF, 204), QColor(102, 0, 0), nullptr},
        {"picture.svg", QColor(0xFF, 0xFF, 0xE0), QColor(0x80, 0, 0), "rsvg-convert -o %2 %1"},
        {"picture.PDF", QColor(0xFF, 0xFF, 0xE0), QColor(0x80, 0, 0), "pdftoppm -png -r 96 -singlefile %1 %1 && test -s %2"},
        {"picture.eps", QColor(0xFF, 0xFF, 0xE0), QColor(0x80, 0, 0),
         "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r96 -o %2 %1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Pictures go to the system temporary folder; the old file is removed first so a leftover
        // from an earlier run cannot pass.
        const std::string written = (std::filesystem::temp_directory_path() / c.Name).string();
        std::string path = written;
        std::filesystem::remove(written);
        ASSERT_EQ(RunCli({"-o", written, "-z", "4", "--fg", "800000", "--bg", "FFFFE0", "--bottom", "Caption", "Hello"}).Status, 0);
        if (c.Render != nullptr) {
            // For vector formats the scanned file is the rendered written + ".png". QString::arg
            // puts the written file at %1 and the PNG at %2.
            path = written + ".png";
            const QString command =
                QString::fromUtf8(c.Render).arg(QString::fromStdString(written), QString::fromStdString(path));
            ASSERT_EQ(std::system(command.toStdString().c_str()), 0) << command.toStdString();
        }
        const QImage image(QString::fromStdString(path));
        ASSERT_FALSE(image.isNull());
        // Pixel (0,0) lies in the quiet zone and must show the background; (17,17) is expected to
        // fall on a dark module.
        EXPECT_EQ(image.pixelColor(0, 0), c.Back);
        EXPECT_EQ(image.pixelColor(17, 17), c.Fore);
        // zbarimg --raw prints only the decoded text with a newline, and -q silences its summary.
        // The zeroed buffer keeps one byte spare.
        FILE* pipe = popen(("zbarimg --raw -q " + path).c_str(), "r");
        char buffer[256] = {};
        const size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
        pclose(pipe);
        EXPECT_EQ(std::string(buffer, n), "Hello\n");
    }
    // A .jpg name is refused as a usage error, and no file may be created.
    EXPECT_EQ(RunCli({"-o", "/tmp/picture.jpg", "Hello"}).Status, 2);
    EXPECT_FALSE(std::filesystem::exists("/tmp/picture.jpg"));
}

// -o - puts the picture's bytes on standard output, in the --format asked
// for (PNG without one), and zbar reads them from a pipe.
TEST(Cli, PictureOnStandardOutputScansThroughAPipe)
{
    // An empty list means no --format option (PNG). The upper-case "BMP" is expected to be
    // accepted too.
    const std::vector<std::vector<std::string>> formats = {{}, {"--format", "gif"}, {"--format", "BMP"}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.empty() ? "png" : format[1]);
        std::string command = std::string(OVISTREL_CLI) + " -o -";
        for (const auto& a : format) command += " " + a;
        // The pipeline's status is that of its last command, so a pclose result of 0 means zbarimg
        // found a code in the bytes.
        command += " 'Piped, not saved' | zbarimg --raw -q - 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[256] = {};
        const size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
        EXPECT_EQ(pclose(pipe), 0);
        EXPECT_EQ(std::string(buffer, n), "Piped, not saved\n");
    }
    const TRun png = RunCli({"-o", "-", "x"});
    // The first eight bytes must be the PNG file signature.
    EXPECT_EQ(png.Out.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// Printed size and background on the command line: --module-mm sizes the
// drawing, --dpi is recorded in the BMP header, --transparent clears the PNG
// background; bad values are usage errors.
TEST(Cli, SizeAndTransparencyOptions)
{
    const auto dir = std::filesystem::temp_directory_path();
    const std::string svg = (dir / "size.svg").string(), bmp = (dir / "size.bmp").string(),
                      png = (dir / "clear.png").string();
    // Version 1 is 21 modules, plus 4 quiet modules on each side makes 29. At 0.5 mm each that is
    // 14.5 mm.
    ASSERT_EQ(RunCli({"-o", svg, "--module-mm", "0.5", "-z", "4", "v1"}).Status, 0);
    std::ifstream svgFile(svg);
    const std::string text((std::istreambuf_iterator<char>(svgFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("width=\"14.5mm\""), std::string::npos) << text.substr(0, 300);  // 29 modules
    ASSERT_EQ(RunCli({"-o", bmp, "--dpi", "254", "v1"}).Status, 0);
    std::ifstream bmpFile(bmp, std::ios::binary);
    unsigned char header[46] = {};
    bmpFile.read(reinterpret_cast<char*>(header), sizeof header);
    // After the 14-byte file header and the info header's leading fields, bytes 38–41 hold the
    // horizontal pixels per metre, little-endian. 254 dpi / 0.0254 m gives 10000; the three low
    // bytes suffice for it.
    EXPECT_EQ(header[38] | header[39] << 8 | header[40] << 16, 10000);  // 254 dpi = 10000 per metre
    ASSERT_EQ(RunCli({"-o", png, "--transparent", "--bg", "FFFF00", "v1"}).Status, 0);
    const QImage image = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_ARGB32);
    // The quiet-zone corner is fully transparent despite --bg FFFF00, while (13,13) is expected to
    // be an opaque dark module.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(13, 13)), 255);
    // Values given in --name=value form: zero, non-numbers and a fractional dpi must each give
    // status 2.
    for (const char* bad : {"--module-mm=0", "--module-mm=x", "--dpi=0", "--dpi=1.5"})
        EXPECT_EQ(RunCli({"-o", png, bad, "v1"}).Status, 2) << bad;
}

// Runs the tool on a batch in a child process; the child's pid.
pid_t StartBatch(const std::string& csv, const std::string& folder)
{
    // The parent receives the child's pid, or -1 if fork failed, which ASSERT_GT below catches.
    const pid_t pid = fork();
    if (pid == 0) {
        // Whatever the test runner set up, the signals act as they would for a user.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        // Large BMP files: most of each row is spent writing its file.
        execl(OVISTREL_CLI, "ovistrel-cli", "--batch", csv.c_str(), "-o", folder.c_str(), "--format", "bmp", "-z", "10",
              static_cast<char*>(nullptr));
        // This is reached only if execl fails. _exit skips the test process's exit handlers and
        // stdio flushing in the child.
        _exit(127);
    }
    return pid;
}

// The error_code overload makes a folder that the tool has not created yet yield an empty list
// instead of throwing.
std::vector<std::string> FilesOf(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
    return names;
}

std::size_t PicturesIn(const std::filesystem::path& folder)
{
    std::size_t pictures = 0;
    // Each name ending in ".bmp" adds 1 (true converts to 1).
    for (const std::string& name : FilesOf(folder)) pictures += name.ends_with(".bmp");
    return pictures;
}

// Ctrl-C or a TERM in the middle of a batch ends it as those signals do,
// without a temporary file left behind.
TEST(Cli, InterruptedBatchLeavesNoTemporaryFiles)
{
    namespace fs = std::filesystem;
    // The pid in the folder name keeps concurrent test runs apart.
    const fs::path dir = fs::path(testing::TempDir()) / ("cli-signal-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string csv = (dir / "rows.csv").string();
    {
        std::ofstream out(csv);
        out << "text\n";
        // A header plus 500 rows of 1500 repeated letters followed by the row index; long texts at
        // -z 10 give large BMPs, so the batch is still running when the signal comes.
        for (int i = 0; i < 500; ++i) out << std::string(1500, static_cast<char>('a' + i % 26)) << i << "\n";
    }
    const fs::path folder = dir / "out";
    for (int sig : {SIGINT, SIGTERM}) {
        // Six attempts per signal. Attempts 0, 1, 3 and 4 poll, without sleeping, for up to 5 s
        // for a name containing ".tmp". Attempts 2 and 5 skip that and sleep attempt × 1700 µs
        // (3400 and 8500 µs) instead.
        for (int attempt = 0; attempt < 6; ++attempt) {
            SCOPED_TRACE(std::to_string(sig) + " attempt " + std::to_string(attempt));
            fs::remove_all(folder);
            const pid_t pid = StartBatch(csv, folder.string());
            ASSERT_GT(pid, 0);
            // Signalled once the first pictures are there, mostly while a
            // temporary file is seen, at times a little after.
            for (int wait = 0; wait < 10000 && PicturesIn(folder) < 2; ++wait) usleep(1000);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (attempt % 3 != 2 && std::chrono::steady_clock::now() < until) {
                const auto names = FilesOf(folder);
                if (std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.find(".tmp") != n.npos; }))
                    break;
            }
            if (attempt % 3 == 2) usleep(static_cast<useconds_t>(attempt * 1700));
            kill(pid, sig);
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            // The tool must end by the signal itself, not exit with a status.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
            // The pictures already seen before the kill must still be there.
            EXPECT_GE(PicturesIn(folder), 2u);
            for (const std::string& name : FilesOf(folder)) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        }
    }
    fs::remove_all(dir);
}

// The progress line runs only where a person watches: on a terminal it
// ends with the totals on a line of its own and never runs into a row's
// message; through a pipe only the messages come.
TEST(Cli, BatchProgressOnlyOnATerminal)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("cli-progress-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string csv = (dir / "rows.csv").string();
    // Row 2 has an empty quoted text and fails; rows 1 and 3 succeed, hence "1 of 3 rows failed",
    // 2 written and exit status 4.
    std::ofstream(csv) << "text,output\na,a.png\n\"\",b.png\nc,c.png\n";
    const std::string rowError = "ovistrel-cli: row 2: nothing to encode";
    const std::string summary = "ovistrel-cli: 1 of 3 rows failed; 2 pictures were written";

    // A terminal: a pty, which shows each line break as CR LF.
    int master = -1;
    // The child gets the slave side of a new pseudo-terminal as its standard streams; the parent
    // reads everything it shows from master.
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(OVISTREL_CLI, "ovistrel-cli", "--batch", csv.c_str(), "-o", (dir / "tty").string().c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string shown;
    char buffer[4096];
    // The loop ends when read returns 0 or -1; on Linux, reading the master after the child has
    // closed the terminal gives EIO.
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<std::size_t>(n));
    close(master);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 4) << status;
    // The final progress state follows a carriage return, then ends its own line before the
    // summary.
    EXPECT_NE(shown.find("\r3 rows, 2 written, 1 failed\r\n" + summary + "\r\n"), std::string::npos) << shown;
    const std::size_t error = shown.find(rowError + "\r\n");
    ASSERT_NE(error, std::string::npos) << shown;
    // The row's message must begin a line, not continue a half-drawn progress line.
    EXPECT_TRUE(error == 0 || shown[error - 1] == '\n') << shown;
    EXPECT_TRUE(shown.ends_with(summary + "\r\n")) << shown;

    // A pipe: the messages alone.
    const std::string command = std::string(OVISTREL_CLI) + " --batch " + Quote(csv) + " -o " +
                                Quote((dir / "pipe").string()) + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string piped;
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) piped.append(buffer, n);
    const int pipedStatus = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(pipedStatus), 4);
    // Through a pipe no progress text appears at all, not even a carriage return.
    EXPECT_EQ(piped, rowError + "\n" + summary + "\n");
    fs::remove_all(dir);
}

}  // namespace

namespace {

// --read prints each code's text; --json adds the kind and the fields under
// their option names; '-' reads the picture from standard input.
TEST(Cli, ReadPrintsTheCodesOfAPicture)
{
    const auto dir = std::filesystem::temp_directory_path();
    const std::string wifi = (dir / "read-wifi.png").string(), text = (dir / "read-text.gif").string();
    // The wifi picture is made at level Q and version 3, which the JSON output must report back.
    ASSERT_EQ(RunCli({"--kind", "wifi", "--ssid", "Caf\xC3\xA9;1", "--password", "p\"w", "--net-type", "WPA", "-l",
                      "Q", "-v", "3", "-o", wifi}).Status, 0);
    ASSERT_EQ(RunCli({"-o", text, "-v", "3", "\xE6\x97\xA5\xE6\x9C\xAC"}).Status, 0);

    TRun run = RunCli({"--read", wifi});
    EXPECT_EQ(run.Status, 0);
    // Plain output is the symbol's text with its backslash escapes as encoded.
    EXPECT_EQ(run.Out, "WIFI:S:Caf\xC3\xA9\\;1;T:WPA;P:p\\\"w;;\n");
    run = RunCli({"--read", wifi, "--json"});
    EXPECT_EQ(run.Status, 0);
    // In JSON the raw text is JSON-escaped, so each backslash doubles; the fields hold the
    // unescaped values. hidden appears as "false" though it was never given, and not-loaded is an
    // empty list.
    EXPECT_EQ(run.Out,
              "{\"text\":\"WIFI:S:Caf\xC3\xA9\\\\;1;T:WPA;P:p\\\\\\\"w;;\",\"kind\":\"wifi\",\"fields\":{\"ssid\":"
              "\"Caf\xC3\xA9;1\",\"password\":\"p\\\"w\",\"net-type\":\"WPA\",\"hidden\":\"false\"},\"not-loaded\":[],\"level\":\"Q\","
              "\"version\":3}\n");
    // --json before --read is accepted too; this GIF, made without -l, reports level L.
    run = RunCli({"--json", "--read", text});
    EXPECT_EQ(run.Out, "{\"text\":\"\xE6\x97\xA5\xE6\x9C\xAC\",\"kind\":\"text\",\"fields\":{\"text\":"
                       "\"\xE6\x97\xA5\xE6\x9C\xAC\"},\"not-loaded\":[],\"level\":\"L\",\"version\":3}\n");

    // " | " OVISTREL_CLI " --read -" joins into one literal at compile time; "-" makes the tool
    // read the picture from the pipe.
    FILE* pipe = popen(("cat " + text + " | " OVISTREL_CLI " --read -").c_str(), "r");
    char buffer[256] = {};
    const size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(std::string(buffer, n), "\xE6\x97\xA5\xE6\x9C\xAC\n");
}

// Nothing read is exit status 5 with a message, whatever the cause.
TEST(Cli, ReadFailuresExitWithStatus5)
{
    const auto dir = std::filesystem::temp_directory_path();
    const std::string blank = (dir / "read-blank.png").string(), empty = (dir / "read-empty.png").string(),
                      svg = (dir / "read-drawing.svg").string(), err = (dir / "read-stderr.txt").string();
    // A plain white 60×60 picture holds no code.
    QImage white(60, 60, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(QString::fromStdString(blank)));
    // Creates a zero-byte file.
    std::ofstream(empty).close();
    // An SVG written by the tool itself, which --read must refuse with a message naming an SVG
    // drawing.
    ASSERT_EQ(RunCli({"-o", svg, "drawn"}).Status, 0);
    struct TCase {
        std::string File;
        const char* Message;
    };
    const TCase cases[] = {
        {blank, "no QR Code found in "},
        {empty, "the file is empty"},
        {svg, "SVG drawing"},
        {(dir / "read-missing.png").string(), "No such file or directory"},
        {dir.string(), "Is a directory"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        // Standard output is dropped and standard error is captured for the message check.
        const int status = std::system((OVISTREL_CLI " --read " + Quote(c.File) + " >/dev/null 2>" + err).c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 5);
        std::ifstream file(err);
        const std::string message((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(message.find(c.Message), std::string::npos) << message;
    }
    // Combining --read with -o, or using --json without --read, is a usage error.
    EXPECT_EQ(RunCli({"--read", blank, "-o", "x.png"}).Status, 2);
    EXPECT_EQ(RunCli({"--json", "x"}).Status, 2);
}

}  // namespace
