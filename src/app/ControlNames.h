#pragma once

#include <string>
#include <vector>

namespace hoopfall {

/// The names of the controls a headless run can press ("home.play", "shop.item.3", …).
class ControlNames {
  public:
    static const std::vector<std::string>& All();
    /// Known names, with "shop.item.N" accepted for any N.
    static bool IsKnown(const std::string& name);
};

}  // namespace hoopfall
