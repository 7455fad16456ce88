/*
 * Turns changes of colour, alpha, size, fill and position into tweens over a small array of
 * floats. Each builder gives Start a setter, a getter, the number of floats and the end values;
 * Start passes them to the tween manager and ties the tween to the target and its game object. The
 * number must match what the getter fills and the setter reads, in the same order.
 */
#include "platform/GraphicTweens.h"

#include "platform/Camera.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenManager.h"

namespace hoopfall::platform {

namespace {

// The target travels as a void pointer made from T*, so the setter and getter must cast back to
// exactly T: an Image passed as a Graphic is cast to Graphic. `end` points at the builder's locals
// and is valid only during this call.
template <class T>
TweenHandle Start(T& target, TweenSetter set, TweenGetter get, int components, const float* end,
                  float duration) {
    TweenManager* tweens = TweenManager::Instance();
    if (!tweens) {
        set(&target, end);  // no tween runtime (a bare test scene): jump to the end
        // The target already holds its end value and the duration is ignored, so the caller gets a
        // default handle rather than that of a running tween.
        return {};
    }
    return tweens->To(&target, set, get, components, end, duration)
        .SetTarget(&target, &target.gameObject());
}

// Fixes the order r, g, b, a, which the colour setters rely on when they rebuild a colour from
// v[0] to v[3].
void ReadColor(platform::Color c, float* v) {
    v[0] = c.r;
    v[1] = c.g;
    v[2] = c.b;
    v[3] = c.a;
}

}  // namespace

TweenHandle GraphicTweens::Fade(SpriteRenderer& renderer, float alpha, float duration) {
    return Start(
        renderer,
        [](void* t, const float* v) {
            // The colour is read afresh at each step and only its alpha replaced, so a change of
            // tint during the fade survives: red at step value 0.5 becomes (1, 0, 0, 0.5).
            auto* r = static_cast<SpriteRenderer*>(t);
            r->SetColor(r->color().WithAlpha(v[0]));
        },
        [](const void* t, float* v) { v[0] = static_cast<const SpriteRenderer*>(t)->color().a; }, 1,
        &alpha, duration);
}

// The type is written platform::Color because inside this class plain Color names the member
// function. All four channels are written, alpha included, so a Fade running on the same renderer
// competes with this tween for the alpha.
TweenHandle GraphicTweens::Color(SpriteRenderer& renderer, platform::Color color, float duration) {
    float end[4];
    ReadColor(color, end);
    return Start(
        renderer,
        [](void* t, const float* v) {
            static_cast<SpriteRenderer*>(t)->SetColor({v[0], v[1], v[2], v[3]});
        },
        [](const void* t, float* v) {
            ReadColor(static_cast<const SpriteRenderer*>(t)->color(), v);
        },
        4, end, duration);
}

TweenHandle GraphicTweens::Size(SpriteRenderer& renderer, Vector2 size, float duration) {
    const float end[2] = {size.x, size.y};
    return Start(
        renderer,
        [](void* t, const float* v) {
            static_cast<SpriteRenderer*>(t)->SetSize({v[0], v[1]});
        },
        [](const void* t, float* v) {
            const Vector2 s = static_cast<const SpriteRenderer*>(t)->size();
            v[0] = s.x;
            v[1] = s.y;
        },
        2, end, duration);
}

TweenHandle GraphicTweens::BackgroundColor(Camera& camera, platform::Color color, float duration) {
    float end[4];
    ReadColor(color, end);
    return Start(
        camera,
        [](void* t, const float* v) {
            static_cast<Camera*>(t)->SetBackgroundColor({v[0], v[1], v[2], v[3]});
        },
        [](const void* t, float* v) {
            ReadColor(static_cast<const Camera*>(t)->backgroundColor(), v);
        },
        4, end, duration);
}

// Takes any Graphic, so images and texts share it; as with sprites, red, green and blue stay as
// they are at each step.
TweenHandle GraphicTweens::Fade(Graphic& graphic, float alpha, float duration) {
    return Start(
        graphic,
        [](void* t, const float* v) {
            auto* g = static_cast<Graphic*>(t);
            g->SetColor(g->color().WithAlpha(v[0]));
        },
        [](const void* t, float* v) { v[0] = static_cast<const Graphic*>(t)->color().a; }, 1,
        &alpha, duration);
}

TweenHandle GraphicTweens::Color(Graphic& graphic, platform::Color color, float duration) {
    float end[4];
    ReadColor(color, end);
    return Start(
        graphic,
        [](void* t, const float* v) {
            static_cast<Graphic*>(t)->SetColor({v[0], v[1], v[2], v[3]});
        },
        [](const void* t, float* v) { ReadColor(static_cast<const Graphic*>(t)->color(), v); }, 4,
        end, duration);
}

// The amount goes to SetFillAmount as given; no range is applied here.
TweenHandle GraphicTweens::Fill(Image& image, float amount, float duration) {
    return Start(
        image, [](void* t, const float* v) { static_cast<Image*>(t)->SetFillAmount(v[0]); },
        [](const void* t, float* v) { v[0] = static_cast<const Image*>(t)->fillAmount(); }, 1,
        &amount, duration);
}

// Moves the group's own alpha and leaves the colours of the graphics under it untouched, so their
// separate alphas are still there after the fade.
TweenHandle GraphicTweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return Start(
        group, [](void* t, const float* v) { static_cast<CanvasGroup*>(t)->SetAlpha(v[0]); },
        [](const void* t, float* v) { v[0] = static_cast<const CanvasGroup*>(t)->alpha(); }, 1,
        &alpha, duration);
}

// Writes x and y together, so it would overwrite the y of an AnchorPosY running on the same rect.
TweenHandle GraphicTweens::AnchorPos(RectTransform& rect, Vector2 position, float duration) {
    const float end[2] = {position.x, position.y};
    return Start(
        rect,
        [](void* t, const float* v) {
            static_cast<RectTransform*>(t)->SetAnchoredPosition({v[0], v[1]});
        },
        [](const void* t, float* v) {
            const Vector2 p = static_cast<const RectTransform*>(t)->anchoredPosition();
            v[0] = p.x;
            v[1] = p.y;
        },
        2, end, duration);
}

TweenHandle GraphicTweens::AnchorPosY(RectTransform& rect, float y, float duration) {
    return Start(
        rect,
        [](void* t, const float* v) {
            auto* r = static_cast<RectTransform*>(t);
            // x is taken from the rect at each step, not from the start of the tween, so other
            // code may move the rect sideways meanwhile: at x 40, a step value of 15 writes (40,
            // 15).
            r->SetAnchoredPosition({r->anchoredPosition().x, v[0]});
        },
        [](const void* t, float* v) {
            v[0] = static_cast<const RectTransform*>(t)->anchoredPosition().y;
        },
        1, &y, duration);
}

// Tweens the sizeDelta value itself, which is the rect's full size only where its anchors
// coincide; with stretched anchors it is added to the span between them.
TweenHandle GraphicTweens::SizeDelta(RectTransform& rect, Vector2 size, float duration) {
    const float end[2] = {size.x, size.y};
    return Start(
        rect,
        [](void* t, const float* v) {
            static_cast<RectTransform*>(t)->SetSizeDelta({v[0], v[1]});
        },
        [](const void* t, float* v) {
            const Vector2 s = static_cast<const RectTransform*>(t)->sizeDelta();
            v[0] = s.x;
            v[1] = s.y;
        },
        2, end, duration);
}

}  // namespace hoopfall::platform
