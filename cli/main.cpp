// ovistrel-cli: the symbol component on the command line. main() hands the
// process's streams to RunCli; caption fonts come from the toolkit's text
// plugin, loaded only when text is drawn.
//
// No <iostream> here: its start-up object sets up the standard streams and
// their locale in every run. The streams below are made when first used, so
// a run that writes only a file never builds one.
#include "cli/Run.h"
#include "cli/TextPlugin.h"
#include "image/ImageFile.h"

#include <ext/stdio_filebuf.h>
#include <unistd.h>

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using TFdBuffer = __gnu_cxx::stdio_filebuf<char>;

std::istream& StandardInput()
{
    static TFdBuffer buffer(STDIN_FILENO, std::ios::in);
    static std::istream stream(&buffer);
    return stream;
}

std::ostream& StandardOutput()
{
    static TFdBuffer buffer(STDOUT_FILENO, std::ios::out);
    static std::ostream stream(&buffer);
    return stream;
}

std::ostream& StandardError()
{
    static TFdBuffer buffer(STDERR_FILENO, std::ios::out);
    static std::ostream stream(&buffer);
    return stream;
}

}  // namespace

int main(int argc, char** argv)
{
    RemoveTemporaryFilesOnSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);

    struct TEndTextPlugin {
        ~TEndTextPlugin() { EndTextPlugin(); }
    } endTextPlugin;
    TCliStreams io{TLazyStream<std::istream>(StandardInput), TLazyStream<std::ostream>(StandardOutput),
                   TLazyStream<std::ostream>(StandardError), isatty(STDOUT_FILENO) == 1,
                   isatty(STDERR_FILENO) == 1, LoadTextPlugin};
    int status = RunCli(args, io);
    // What is still buffered goes out now, so a failed write (a full disk, a
    // closed pipe) shows in the status instead of being lost at exit.
    if (io.Out.Made() && !io.Out().flush() && status == kExitOk)
        status = Fail(io, kExitIo, "cannot write to standard output");
    return status;
}
