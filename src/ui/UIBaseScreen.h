#pragma once

#include <functional>

#include "platform/Component.h"
#include "ui/ScreenID.h"

namespace hoopfall {

/// The base of every screen: opens and closes it and records which screen is current.
class UIBaseScreen : public platform::Component {
public:
    ScreenID screenID = ScreenID::Home;
    ScreenTween tweenType = ScreenTween::None;
    /// Called after a zoomed screen has finished closing.
    std::function<void()> onHidden;

    virtual void Show();
    virtual void Hide();
};

}  // namespace hoopfall
