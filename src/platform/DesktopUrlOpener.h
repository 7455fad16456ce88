#pragma once

#include "platform/UrlOpener.h"

namespace hoopfall::platform {

/// Opens addresses in the desktop's browser through SDL_OpenURL.
class DesktopUrlOpener : public UrlOpener {
  protected:
    bool OpenWebAddress(const std::string& url) override;
};

}  // namespace hoopfall::platform
