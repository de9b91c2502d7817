// ovistrel-cli run in the process for the tests: its exit status and both
// output streams, a scratch folder per test, and files read back.
#pragma once

#include "cli/Run.h"
#include "tests/support/Decode.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

}  // namespace clitest
