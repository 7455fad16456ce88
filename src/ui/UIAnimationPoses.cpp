/*
 * Builds animator states from pose names: Make copies the name, length and loop flag, then
 * attaches an apply function that poses the object for a given moment. The functions keep raw
 * pointers to the object's components, so a state must not be played once its object is gone.
 */
#include "ui/UIAnimationPoses.h"

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "ui/BonusTextAnimCallback.h"

namespace hoopfall {

using namespace platform;

const std::vector<std::string_view>& UIAnimationPoses::Names() {
    static const std::vector<std::string_view> names = {"TurnClockwise", "BonusZoom"};
    return names;
}

std::optional<Animator::State> UIAnimationPoses::Make(GameObject& object, std::string name,
                                                      std::string_view pose, float length,
                                                      bool loop) {
    Animator::State state;
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    if (pose == "TurnClockwise") {
        Transform* t = &object.transform();
        state.apply = [t](float time) { t->SetLocalEulerAngles({0, 0, -360.0f * time}); };
        return state;
    }
    if (pose == "BonusZoom") {
        Text* text = object.GetComponent<Text>();
        if (!text) return std::nullopt;
        // The colour the label was given; the pose fades its alpha from there.
        const Color colour = text->color();
        // Time here is a fraction of the state's length. The scale climbs from 0.4 to 1.25 by 0.14
        // and settles at 1 by 0.26; the alpha holds until 0.72 and reaches 0 at 1, so at 0.86 it
        // is one half.
        state.apply = [text, colour](float t) {
            float scale = 1.0f;
            if (t < 0.14f)
                scale = 0.4f + (1.25f - 0.4f) * (t / 0.14f);
            else if (t < 0.26f)
                scale = 1.25f - 0.25f * ((t - 0.14f) / 0.12f);
            const float fade = t > 0.72f ? (t - 0.72f) / 0.28f : 0.0f;
            text->transform().SetLocalScale({scale, scale, 1.0f});
            text->SetColor(colour.WithAlpha(1.0f - fade));
        };
        // Optional: a label without the callback component still plays, and just reports nothing
        // at the end.
        if (BonusTextAnimCallback* callback = object.GetComponent<BonusTextAnimCallback>())
            state.onFinish = [callback] { callback->OnAnimationFinish(); };
        return state;
    }
    return std::nullopt;
}

}  // namespace hoopfall
