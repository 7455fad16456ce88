/*
 * Gives the process one hook to run as it dies of a fatal signal, and two writers for that hook to
 * use. Install stores the hook and points the signals at OnFatalSignal, which calls it for the
 * first signal and then lets the default action end the process. In an Emscripten build Install,
 * Uninstall and WriteError do nothing and WriteFile returns false.
 */
#include "platform/FatalSignal.h"

#include <csignal>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace hoopfall::platform {

#ifndef __EMSCRIPTEN__
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
volatile std::sig_atomic_t handling = 0;
FatalSignal::Handler installed = nullptr;

extern "C" void OnFatalSignal(int signal) {
    // A second fault while writing the last word must not loop.
    if (!handling) {
        handling = 1;
        if (installed) installed(signal);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace
#endif

void FatalSignal::Install(Handler handler) {
#ifndef __EMSCRIPTEN__
    // Stored before the signals are registered, so one that arrives in between already finds the
    // hook; Uninstall goes the other way round.
    installed = handler;
    for (int s : kSignals) std::signal(s, OnFatalSignal);
#else
    (void)handler;
#endif
}

void FatalSignal::Uninstall() {
#ifndef __EMSCRIPTEN__
    for (int s : kSignals) std::signal(s, SIG_DFL);
    installed = nullptr;
#endif
}

bool FatalSignal::WriteFile(const char* path, std::initializer_list<std::string_view> parts) {
#ifndef __EMSCRIPTEN__
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    for (std::string_view part : parts) {
        while (!part.empty()) {
            // write may take fewer bytes than asked: if it takes 4 of 10, the next round sends the
            // remaining 6.
            const ssize_t n = ::write(fd, part.data(), part.size());
            if (n <= 0) break;
            part.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return true;
#else
    (void)path;
    (void)parts;
    return false;
#endif
}

void FatalSignal::WriteError(std::string_view text) {
#ifndef __EMSCRIPTEN__
    while (!text.empty()) {
        const ssize_t n = ::write(2, text.data(), text.size());
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
#else
    (void)text;
#endif
}

}  // namespace hoopfall::platform
