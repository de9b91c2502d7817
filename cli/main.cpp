// ovistrel-cli: the symbol component on the command line. main() hands the
// process's streams to RunCli and starts the toolkit only for captions.
#include "cli/Run.h"

#include <QGuiApplication>

#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);

    // Caption fonts need a GUI application; the offscreen platform serves,
    // display or not.
    int qtArgc = 1;
    std::optional<QGuiApplication> app;
    TCliStreams io{std::cin, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1, isatty(STDERR_FILENO) == 1,
                   [&] {
                       if (app) return;
                       if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
                       app.emplace(qtArgc, argv);
                   }};
    return RunCli(args, io);
}
