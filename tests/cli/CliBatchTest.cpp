// Batch mode end to end: every good row written and every bad one named,
// the command line's options per row, names that stay inside the folder,
// counts of what is on disk, and the newer kinds' columns.
#include "tests/cli/RunTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace clitest;

// Rows are numbered from the first line after the header. Rows 1, 2 and 5 succeed, while rows 3,
// 4, 6 and 7 fail, so 3 pictures are written and 4 of 7 rows fail. Row 5 has no kind, no output
// and a quoted text.
TEST(CliRun, BatchWritesEveryGoodRowAndNamesEveryBadOne)
{
    TScratch dir;
    // Quoted cells with commas, a doubled quote and a line break; a row that
    // misses a required field, one with a column too few, an unknown kind.
    const std::string csv =
        "kind,ssid,password,net-type,text,output\r\n"
        "wifi,\"Cafe, Corner\",\"pa\"\"ss\",WPA,,\r\n"
        "text,,,,\"line one\nline two, with a comma\",greeting.gif\r\n"
        "wifi,,secret,WPA,,\r\n"
        "text,,,,only five cells\r\n"
        ",,,,\"say \"\"hi\"\"\",\r\n"
        "fax,,,,,\r\n"
        "text,,,,\"" + std::string(3000, 'z') + "\",\r\n";
    const std::string path = dir / "rows.csv";
    // Binary mode keeps the \r\n endings as written, so the parser gets CRLF rows with a bare \n
    // inside a quoted cell.
    std::ofstream(path, std::ios::binary) << csv;
    // The output folder exists before the run, so this test does not depend on the tool creating
    // it.
    const fs::path out = dir.Path() / "out";
    fs::create_directory(out);

    // "-z 2" is given once and applies to every row.
    const TResult r = RunTool({"--batch", path, "-o", out.string(), "-z", "2"});
    EXPECT_EQ(r.Status, kExitSomeRowsFailed);
    EXPECT_EQ(r.Out, "");
    // Each failing row gives one line, in row order, and the summary comes last. For row 7, 3000
    // 'z' bytes against a limit of 2953 at level L gives the "does not fit" message.
    EXPECT_EQ(r.Err,
              "ovistrel-cli: row 3: missing or invalid: ssid (required)\n"
              "ovistrel-cli: row 4: 5 fields where the header names 6\n"
              "ovistrel-cli: row 6: kind must be one of text, sms, phone, email, contact, url, geo, wifi, event, payment, not 'fax'\n"
              "ovistrel-cli: row 7: the data does not fit: 3000 bytes; at most 2953 fit at level L\n"
              "ovistrel-cli: 4 of 7 rows failed; 3 pictures were written\n");

    // The written pictures, by the output cell or by the proposal and row number.
    const std::map<std::string, std::string> expected = {
        {"WIFI_Cafe,_Corner-1.png", "WIFI:S:Cafe\\, Corner;T:WPA;P:pa\\\"ss;;"},
        {"greeting.gif", "line one\nline two, with a comma"},
        {"say_hi-5.png", "say \"hi\""},
    };
    // The folder must hold exactly the three expected names. A failed row must leave no file
    // behind, not even a partial one.
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(out)) written.insert(entry.path().filename().string());
    std::set<std::string> names;
    for (const auto& [name, payload] : expected) names.insert(name);
    EXPECT_EQ(written, names);
    for (const auto& [name, payload] : expected) {
        SCOPED_TRACE(name);
        const QImage picture(QString::fromStdString((out / name).string()));
        ASSERT_FALSE(picture.isNull());
        // Bytes are compared, not text, so the Wi-Fi escaping is checked exactly: the comma in the
        // SSID and the quote in the password each get a backslash.
        const auto decoded = DecodeImage(picture);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Bytes, payload);
    }
    // The format follows the output cell's extension.
    EXPECT_EQ(ReadFile((out / "greeting.gif").string()).substr(0, 3), "GIF");
}

// Options of the command line apply to every row; the row's cells win.
TEST(CliRun, BatchRowsTakeTheCommandLineOptions)
{
    TScratch dir;
    // There is no kind column, so "--kind wifi" decides it. Home's empty net-type takes WPA from
    // the command line, while Work's cell "WEP" overrides it.
    const std::string csv = "ssid,net-type,output\nHome,,home.png\nWork,WEP,work.bmp\n";
    // "-" makes the tool read the CSV from the second argument, given as standard input.
    const TResult r = RunTool({"--batch", "-", "-o", dir.Path().string(), "--kind", "wifi", "--net-type", "WPA", "-l", "H"}, csv);
    ASSERT_EQ(r.Status, 0) << r.Err;
    const struct {
        const char* Name;
        const char* Payload;
    } cases[] = {{"home.png", "WIFI:S:Home;T:WPA;;"}, {"work.bmp", "WIFI:S:Work;T:WEP;;"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto decoded = DecodeImage(QImage(QString::fromStdString(dir / c.Name)));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Bytes, c.Payload);
        // "-l H" is given only on the command line, and it must reach both rows.
        EXPECT_EQ(decoded->ECLevel, "H");
    }
}

// A CSV from someone else writes only plain files inside the output folder,
// never through a link, never over the batch's own pictures or its input.
TEST(CliRun, BatchNamesStayInsideTheFolder)
{
    TScratch dir;
    const fs::path out = dir.Path() / "out";
    const fs::path outside = dir.Path() / "outside";
    const fs::path csvPath = dir.Path() / "rows.csv";
    // Most cases expect this one message for row 1, the only data row.
    const std::string plain = "ovistrel-cli: row 1: output must be a plain file name\n";
    struct TCase {
        const char* Name;
        std::string Rows;  // after the header
        std::string Err;
        std::map<std::string, std::string> Written;  // in the folder: name -> payload
        // Setup runs after the folders and the CSV are laid out and just before the tool runs. It
        // can remove the folder or plant links in it.
        std::function<void()> Setup = {};
        std::vector<std::string> Args = {};
        std::string Header = "text,output";
    };
    // In "typed duplicate", row 2 is refused and row 1's file stays. In "failed row frees its
    // name", row 1 fails, so row 2 may take x.png. In the hard-link case, writing rows.csv would
    // overwrite the input being read.
    const TCase cases[] = {
        {"absolute", "a," + (outside / "keep.png").string() + "\n", plain, {}},
        {"parent", "a,../outside/keep.png\n", plain, {}},
        {"dot dot alone", "a,..\n", plain, {}, {}, {"--format", "png"}},
        {"slash", "a,sub/x.png\n", plain, {}},
        {"nul", std::string("a,x\0y.png\n", 10), plain, {}},
        {"escape sequence", "a,\x1b]0;title\x07x.png\n", plain, {}},
        {"C1 control", "a,\xc2\x9bx.png\n", plain, {}},
        {"tab", "a,\"x\t.png\"\n", plain, {}},
        {"escaped in messages", "a,\x1b[2J\xc2\x9b" "1m\n",
         "ovistrel-cli: row 1: kind must be one of text, sms, phone, email, contact, url, geo, wifi, event, payment, not "
         "'\\x1b[2J\\u009b1m'\n",
         {}, {}, {}, "text,kind"},
        {"typed duplicate", "first,x.png\nsecond,x.png\n",
         "ovistrel-cli: row 2: output 'x.png' is already the picture of row 1\n", {{"x.png", "first"}}},
        {"generated duplicate", "hi,\nother,hi-1.png\n",
         "ovistrel-cli: row 2: output 'hi-1.png' is already the picture of row 1\n", {{"hi-1.png", "hi"}}},
        {"failed row frees its name", "\"\",x.png\nsecond,x.png\n", "ovistrel-cli: row 1: nothing to encode\n",
         {{"x.png", "second"}}},
        {"missing folder made", "a,x.png\n", "", {{"x.png", "a"}}, [&] { fs::remove_all(out); }},
        {"link to outside replaced, not followed", "a,x.png\n", "", {{"x.png", "a"}},
         [&] { fs::create_symlink(outside / "keep.png", out / "x.png"); }},
        {"dangling link replaced", "a,x.png\n", "", {{"x.png", "a"}},
         [&] { fs::create_symlink(outside / "made.png", out / "x.png"); }},
        {"the CSV itself (a hard link to it)", "a,rows.csv\n",
         "ovistrel-cli: row 1: output 'rows.csv' is the CSV file being read\n", {{"rows.csv", ""}},
         [&] { fs::create_hard_link(csvPath, out / "rows.csv"); }, {"--format", "png"}},
    };
    // Each case starts from an empty output folder and an "outside" folder that holds only
    // keep.png. Afterwards keep.png must be neither replaced nor joined by other files.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(out);
        fs::remove_all(outside);
        fs::create_directories(out);
        fs::create_directories(outside);
        std::ofstream(outside / "keep.png") << "keep";
        const std::string csv = c.Header + "\n" + c.Rows;
        std::ofstream(csvPath, std::ios::binary) << csv;
        if (c.Setup) c.Setup();

        std::vector<std::string> args = {"--batch", csvPath.string(), "-o", out.string()};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TResult r = RunTool(args);
        // A case fails exactly when it names an error. Only the first line of stderr is compared,
        // and the expected text keeps its newline, so one is appended.
        const bool failed = !c.Err.empty();
        EXPECT_EQ(r.Status, failed ? kExitSomeRowsFailed : kExitOk);
        EXPECT_EQ(FirstLine(r.Err) + (failed ? "\n" : ""), c.Err);
        // Control bytes from the CSV must come out escaped as text, as the "escaped in messages"
        // case expects, never as a raw escape byte.
        EXPECT_EQ(r.Err.find('\x1b'), std::string::npos);

        std::set<std::string> expected;
        for (const auto& [name, payload] : c.Written) expected.insert(name);
        EXPECT_EQ(Entries(out), expected);
        for (const auto& [name, payload] : c.Written) {
            // This entry is the hard link to the CSV, so its content must still be the CSV exactly
            // as written.
            if (name == "rows.csv") {
                EXPECT_EQ(ReadFile((out / name).string()), csv);
                continue;
            }
            // A planted link must have become a plain file, not been written through.
            EXPECT_FALSE(fs::is_symlink(out / name)) << name;
            EXPECT_EQ(Decoded((out / name).string()), payload) << name;
        }
        EXPECT_EQ(Entries(outside), std::set<std::string>{"keep.png"});
        EXPECT_EQ(ReadFile((outside / "keep.png").string()), "keep");
    }
}

// The summary and the progress count the pictures on disk: a row whose
// picture does not read back writes nothing.
TEST(CliRun, BatchCountsOnlyPicturesWritten)
{
    TScratch dir;
    // With --verify, row 1's picture (é under "--eci off") must fail to read back, while row 2 is
    // plain ASCII.
    const TResult r = RunTool({"--batch", "-", "-o", dir.Path().string(), "--verify", "--eci", "off"},
                              "text,output\ncaf\u00e9,bad.png\nfine,good.png\n");
    EXPECT_EQ(r.Status, kExitSomeRowsFailed);
    // Only the fixed start of the message is compared, because more detail follows it on the line.
    EXPECT_EQ(FirstLine(r.Err).substr(0, 51), "ovistrel-cli: row 1: the picture does not read back");
    // The count is of files on disk, and the singular "picture was" is checked too.
    EXPECT_NE(r.Err.find("\novistrel-cli: 1 of 2 rows failed; 1 picture was written\n"), std::string::npos) << r.Err;
    // The failed row writes no bad.png, so nothing stays on disk for it.
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"good.png"});
}

// The newer kinds' columns, hidden as true or false; the payment rows keep
// level M whatever -l says, with one note for the whole run.
TEST(CliRun, BatchTakesTheNewerKinds)
{
    TScratch dir;
    // Data rows: 1 event, 2–3 payment, 4–6 wifi, 7 contact, 8 event. Row 6's "yes" and row 8's
    // dotted date are the two failures.
    const std::string csv =
        "kind,summary,start,beneficiary,iban,amount,ssid,hidden,net-type,name,contact-format,output\n"
        "event,Party,2026-12-24T18:00,,,,,,,,,party.png\n"
        "payment,,,Red Cross,BE72 0000 0000 1616,5,,,,,,pay.png\n"
        "payment,,,Red Cross,BE72 0000 0000 1616,,,,,,,pay2.png\n"
        "wifi,,,,,,Net,TRUE,WPA3,,,hidden.png\n"
        "wifi,,,,,,Net,false,,,,shown.png\n"
        "wifi,,,,,,Net,yes,,,,bad.png\n"
        "contact,,,,,,,,,Ann Doe,vcard,card.png\n"
        "event,Party,24.12.2026,,,,,,,,,bad.png\n";
    const TResult r = RunTool({"--batch", "-", "-o", dir.Path().string(), "-l", "H"}, csv);
    EXPECT_EQ(r.Status, kExitSomeRowsFailed);
    // The note about the payment level comes once, before the row errors, even though two rows are
    // payments.
    EXPECT_EQ(r.Err,
              "ovistrel-cli: the payment symbol is always level M; -l is ignored\n"
              "ovistrel-cli: row 6: hidden must be false or true, not 'yes'\n"
              "ovistrel-cli: row 8: missing or invalid: start (a date 2026-12-24 or a time 2026-12-24T18:00[:00][Z])\n"
              "ovistrel-cli: 2 of 8 rows failed; 6 pictures were written\n");
    const struct {
        const char* Name;
        std::string Payload;
        const char* Level;
    } cases[] = {
        {"party.png", "BEGIN:VEVENT\r\nSUMMARY:Party\r\nDTSTART:20261224T180000\r\nEND:VEVENT\r\n", "H"},
        {"pay.png", "BCD\n002\n1\nSCT\n\nRed Cross\nBE72000000001616\nEUR5.00", "M"},
        {"pay2.png", "BCD\n002\n1\nSCT\n\nRed Cross\nBE72000000001616", "M"},
        {"hidden.png", "WIFI:S:Net;T:SAE;H:true;;", "H"},
        {"shown.png", "WIFI:S:Net;T:WEP;;", "H"},
        {"card.png", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Ann;;;\r\nFN:Ann Doe\r\nEND:VCARD\r\n", "H"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto decoded = DecodeImage(QImage(QString::fromStdString(dir / c.Name)));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Bytes, c.Payload);
        EXPECT_EQ(decoded->ECLevel, c.Level);
    }
    // Both failing rows name bad.png, and neither may leave it behind.
    EXPECT_FALSE(fs::exists(dir / "bad.png"));
}

}  // namespace
