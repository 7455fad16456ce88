/*
 * Starts an endless fade of the object's graphic between its own opacity and `alpha`; without a
 * graphic, nothing happens.
 */
#include "ui/UIBlink.h"

#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/GraphicTweens.h"
#include "platform/TweenHandle.h"

namespace hoopfall {

using namespace platform;

void UIBlink::Awake() {
    if (Graphic* graphic = gameObject().GetComponent<Graphic>())
        GraphicTweens::Fade(*graphic, alpha, duration).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
}

}  // namespace hoopfall
