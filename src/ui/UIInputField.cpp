/*
 * Stores the field's text, mirrors it to the label and notifies listeners of changes.
 */
#include "ui/UIInputField.h"

#include "platform/Text.h"

namespace hoopfall {

void UIInputField::SetTextWithoutNotify(std::string_view text) {
    text_.assign(text);
    if (textComponent) textComponent->SetText(text_);
}

void UIInputField::SetText(std::string_view text) {
    // Without this check, UIHome's write in every Update would reset the stage each time.
    if (text == text_) return;
    SetTextWithoutNotify(text);
    onValueChanged.Invoke(text_);
}

}  // namespace hoopfall
