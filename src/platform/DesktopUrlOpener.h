#pragma once

#include "platform/UrlOpener.h"

namespace hoopfall::platform {

/// Opens addresses in the desktop's browser through SDL_OpenURL.
class DesktopUrlOpener : public UrlOpener {
  protected:
    /// Asks the desktop to open the address; a failure is logged.
    bool OpenWebAddress(const std::string& url) override;
};

}  // namespace hoopfall::platform
