// ovistrel-cli: the symbol component on the command line. main() hands the
// process's streams to RunCli; caption fonts come from the toolkit's text
// plugin, loaded only when text is drawn.
#include "cli/Run.h"
#include "cli/TextPlugin.h"

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);

    UseTextPlugin();
    struct TEndTextPlugin {
        ~TEndTextPlugin() { EndTextPlugin(); }
    } endTextPlugin;
    TCliStreams io{std::cin, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1, isatty(STDERR_FILENO) == 1,
                   [] { LoadTextPlugin(); }};
    return RunCli(args, io);
}
