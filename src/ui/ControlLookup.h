#pragma once

#include <functional>
#include <string_view>

namespace hoopfall {

class UIBaseInteractive;

/// Finds a control of the screens by the name content gives it ("home.play"); throws a content
/// error when the screens have none of that name.
using ControlLookup = std::function<UIBaseInteractive&(std::string_view name)>;

}  // namespace hoopfall
