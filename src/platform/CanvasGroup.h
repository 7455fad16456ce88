#pragma once

#include "platform/Component.h"
#include "platform/Mathf.h"

namespace hoopfall::platform {

/// Shared opacity and input switches for a UI subtree (a screen's contents).
///
/// `alpha` multiplies into every graphic below (nested groups multiply). With `blocksRaycasts`
/// off, nothing in the subtree takes pointer events: presses fall through to what lies beneath.
/// With `interactable` off, the subtree still stops presses but its handlers receive none.
class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace hoopfall::platform
