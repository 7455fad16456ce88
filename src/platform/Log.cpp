/*
 * Joins each line to its severity prefix, then stores it and, with echo on, prints it under one
 * lock, so both outputs keep the same order across threads.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace hoopfall::platform {

namespace {
constexpr size_t kMaxLines = 2000;
// Outside services log from their own threads.
std::mutex& LogMutex() {
    // Created on the first call; C++ makes that initialisation safe between threads.
    static std::mutex m;
    return m;
}
}  // namespace

void Log::Info(std::string_view line) {
    Write("", line);
}
void Log::Warning(std::string_view line) {
    Write("warning: ", line);
}
void Log::Error(std::string_view line) {
    Write("error: ", line);
}

std::vector<std::string> Log::Lines() {
    std::lock_guard lock(LogMutex());
    return lines_;
}

void Log::Clear() {
    std::lock_guard lock(LogMutex());
    lines_.clear();
}

void Log::Write(std::string_view prefix, std::string_view line) {
    std::string text;
    text.reserve(prefix.size() + line.size());
    text.append(prefix).append(line);
    std::lock_guard lock(LogMutex());
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin());
    if (echo_) std::fprintf(stderr, "%s\n", text.c_str());
    lines_.push_back(std::move(text));
}

}  // namespace hoopfall::platform
