#pragma once

#include "ui/UIBaseInteractive.h"

namespace hoopfall {

/// The base of the on/off controls: the same fields, defaults and tap-or-drag rules as the
/// buttons' base.
class InteractiveUI : public UIBaseInteractive {};

}  // namespace hoopfall
