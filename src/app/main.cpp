/*
 * Parses the command line and passes the options to the launcher, whose result becomes the exit
 * code; bad arguments exit with 2 before anything launches, and help exits with 0.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Launcher.h"

int main(int argc, char** argv) {
    using namespace hoopfall;
    GameOptions options;
    std::string error;
    if (!CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "hoopfall: " << error << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::HelpText();
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The page runs the frames after main has returned.
    return Launcher::RunInPage(options);
#else
    return Launcher::Run(options);
#endif
}
