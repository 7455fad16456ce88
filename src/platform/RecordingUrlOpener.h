#pragma once

#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace hoopfall::platform {

/// A stand-in opener for headless runs and tests: it opens nothing and keeps the addresses.
class RecordingUrlOpener : public UrlOpener {
  public:
    /// The addresses opened so far, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }
    /// Forgets the addresses opened so far.
    void Clear() { opened_.clear(); }

  protected:
    /// Logs and keeps the address instead of opening it.
    bool OpenWebAddress(const std::string& url) override;

  private:
    std::vector<std::string> opened_;
};

}  // namespace hoopfall::platform
