#pragma once

#include <string>
#include <string_view>

namespace hoopfall::platform {

/// Opens web addresses in the player's browser (the studio's pages, the store page).
///
/// Addresses come from settings files, so only plain http:// and https:// addresses reach the
/// system; anything else (file:, javascript:, something that looks like a shell command) is
/// refused with a log line.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;

    /// Opens `url` when it is a plain web address; false, with one log line, when it is refused or
    /// the system cannot open it.
    bool Open(std::string_view url);
    /// Whether `url` is http(s), names a host and holds only the characters an address may hold.
    static bool IsWebAddress(std::string_view url);

    /// The opener in use: a RecordingUrlOpener until SetCurrent gives another.
    static UrlOpener& Current();
    /// Makes `opener` (not owned, it must outlive its use) the current one; nullptr goes back to
    /// the built-in recording opener.
    static void SetCurrent(UrlOpener* opener);

  protected:
    /// Hands an address that passed IsWebAddress to the system.
    virtual bool OpenWebAddress(const std::string& url) = 0;

  private:
    static inline UrlOpener* current_ = nullptr;
};

}  // namespace hoopfall::platform
