// ovistrel-cli run in the process for the tests: its exit status and both
// output streams, a scratch folder per test, files and folders read back,
// and its --matrix rows and terminal drawings read back into modules.
#pragma once

#include "cli/Run.h"
#include "cli/Terminal.h"
#include "tests/support/Decode.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace clitest {

namespace fs = std::filesystem;

struct TResult {
    int Status = -1;
    std::string Out, Err;
};

inline TResult RunTool(const std::vector<std::string>& args, const std::string& input = "",
                       bool outIsTerminal = false)
{
    std::istringstream in(input);
    std::ostringstream out, err;
    TCliStreams io{in, out, err, outIsTerminal, false, {}};
    TResult result;
    result.Status = RunCli(args, io);
    result.Out = out.str();
    result.Err = err.str();
    return result;
}

inline std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

inline std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A scratch folder per test, removed afterwards.
class TScratch {
public:
    TScratch() : FPath(fs::temp_directory_path() / ("ovistrel-cli-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(FPath);
        fs::create_directories(FPath);
    }
    ~TScratch() { fs::remove_all(FPath); }
    std::string operator/(const std::string& name) const { return (FPath / name).string(); }
    const fs::path& Path() const { return FPath; }

private:
    fs::path FPath;
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes of the only symbol in a picture file, or "(unreadable)".
inline std::string Decoded(const std::string& path)
{
    const auto decoded = DecodeImage(QImage(QString::fromStdString(path)));
    return decoded ? decoded->Bytes : std::string("(unreadable)");
}

// Every entry of a folder, links and hidden files included.
inline std::set<std::string> Entries(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.insert(entry.path().filename().string());
    return names;
}

// --matrix rows of 0 and 1 under "version V mask M".
inline std::vector<std::string> MatrixRows(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> rows;
    while (std::getline(in, line)) rows.push_back(line);
    return rows;
}

inline std::string WithoutEscapes(const std::string& text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x1b') {
            i = text.find('m', i);
            continue;
        }
        plain += text[i];
    }
    return plain;
}

// The terminal text read back into module rows, the quiet zone included.
inline std::vector<std::string> ReadTerminal(const std::string& text, TTerminalStyle style)
{
    std::vector<std::string> rows;
    std::istringstream in(WithoutEscapes(text));
    std::string line;
    while (std::getline(in, line)) {
        if (style == TTerminalStyle::Ascii) {
            std::string row;
            for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
                EXPECT_EQ(line[i], line[i + 1]);
                row += line[i] == '#' ? '1' : '0';
            }
            rows.push_back(row);
            continue;
        }
        std::string upper, lower;
        for (std::size_t i = 0; i < line.size();) {
            const std::string_view rest = std::string_view(line).substr(i);
            if (rest.starts_with(" ")) upper += '0', lower += '0', i += 1;
            else if (rest.starts_with("\u2580")) upper += '1', lower += '0', i += 3;
            else if (rest.starts_with("\u2584")) upper += '0', lower += '1', i += 3;
            else if (rest.starts_with("\u2588")) upper += '1', lower += '1', i += 3;
            else {
                ADD_FAILURE() << "unexpected byte in line: " << line;
                return rows;
            }
        }
        rows.push_back(upper);
        rows.push_back(lower);
    }
    return rows;
}

}  // namespace clitest
