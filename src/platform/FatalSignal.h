#pragma once

#include <initializer_list>
#include <string_view>

namespace hoopfall::platform {

/// A last word when the process dies of a fatal signal (a crash, an abort): one handler that may
/// only do what is safe inside a signal handler (write to files opened with plain system calls).
/// The signal is then raised again with its default action, so the process still dies of it.
class FatalSignal {
  public:
    using Handler = void (*)(int signal);
    /// Installs `handler` for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT (desktop only; a
    /// browser build has no signals and ignores it).
    static void Install(Handler handler);
    /// Puts the default actions back.
    static void Uninstall();
    /// Writes `parts` one after another to a new file at `path` with plain system calls (safe in
    /// the handler); false when the file cannot be made.
    static bool WriteFile(const char* path, std::initializer_list<std::string_view> parts);
    /// Writes to standard error with a plain system call (safe in the handler).
    static void WriteError(std::string_view text);
};

}  // namespace hoopfall::platform
