#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "ui/UIEvent.h"

namespace hoopfall::platform {
class Text;
}

namespace hoopfall {

/// A one-line text field: shows its text in a label and tells its listeners whenever the text
/// changes, whether the player typed it or the game wrote it.
class UIInputField : public platform::Component {
  public:
    /// The label that shows the text.
    platform::Text* textComponent = nullptr;
    /// Fired with the new text after every change.
    UIEvent<const std::string&> onValueChanged;

    const std::string& text() const { return text_; }
    /// Sets the text; a different text reaches the label and fires onValueChanged.
    void SetText(std::string_view text);
    /// Sets the text without firing onValueChanged (the layout's first value).
    void SetTextWithoutNotify(std::string_view text);

  private:
    std::string text_;
};

}  // namespace hoopfall
