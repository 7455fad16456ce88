#include "platform/Log.h"

#include <cstdio>

namespace hoopfall::platform {

namespace {
constexpr size_t kMaxLines = 2000;
}

void Log::Info(std::string_view line) {
    Write("", line);
}
void Log::Warning(std::string_view line) {
    Write("warning: ", line);
}
void Log::Error(std::string_view line) {
    Write("error: ", line);
}

void Log::Write(std::string_view prefix, std::string_view line) {
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin());
    std::string text;
    text.reserve(prefix.size() + line.size());
    text.append(prefix).append(line);
    if (echo_) std::fprintf(stderr, "%s\n", text.c_str());
    lines_.push_back(std::move(text));
}

}  // namespace hoopfall::platform
