#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

/// Runs the game binary with `args` (and any shell redirection in them) and returns what it
/// wrote to standard output and its exit status.
inline std::pair<std::string, int> RunGameProcess(const std::string& args) {
    const std::string command = std::string(HOOPFALL_BINARY) + " " + args;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        out.append(buffer.data(), n);
    const int status = pclose(pipe.release());
    return {out, WEXITSTATUS(status)};
}

/// Runs the game headless and returns the state snapshot it dumps (discarded JSON on failure).
inline std::pair<nlohmann::json, int> RunHeadlessSnapshot(const std::string& args) {
    auto [out, status] = RunGameProcess("--headless --dump-state - " + args + " 2>/dev/null");
    return {nlohmann::json::parse(out, nullptr, false), status};
}
