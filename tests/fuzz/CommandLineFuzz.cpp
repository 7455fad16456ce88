// Any bytes as a command line (arguments separated by NUL bytes): it parses, or it is refused
// with one line, and the `--set` overrides it takes are checked against the scene managers the
// same way the game checks them before it starts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameOptions.h"
#include "content/SceneSettings.h"
#include "platform/Log.h"

using namespace hoopfall;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    GameOptions options;
    std::string error;
    const bool parsed = CommandLine::Parse(args, options, error);
    // A refusal always says why, on one line.
    if (!parsed && (error.empty() || error.find('\n') != std::string::npos)) __builtin_trap();
    if (parsed) {
        const std::string wrong = SceneSettings::Check(options.sets);
        if (wrong.find('\n') != std::string::npos) __builtin_trap();
    }
    platform::Log::Clear();
    return 0;
}
