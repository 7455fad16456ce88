#include "ui/TutorialHint.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Rigidbody2D.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "player/PlayerController.h"

namespace hoopfall {

size_t TutorialHint::StepFor(bool ballWaiting, size_t stepCount) {
    if (stepCount == 0 || ballWaiting) return 0;
    return stepCount - 1;
}

float TutorialHint::HandScale(float time) {
    // Press (shrink) quickly, release (spring back a little past rest), then rest.
    const float t = std::fmod(time, 1.1f);
    if (t < 0.12f) return 1.0f - 0.25f * (t / 0.12f);
    if (t < 0.4f) return 0.75f + 0.4f * std::sin((t - 0.12f) / 0.28f * 1.5707963f);
    if (t < 0.6f) return 1.15f - 0.15f * ((t - 0.4f) / 0.2f);
    return 1.0f;
}

namespace {

/// Whether the ball still waits for the tap that drops it: not in play, or in play but held
/// still (no gravity) until the first hop.
bool BallWaiting() {
    const PlayerController* ball = PlayerController::Instance();
    return !ball || ball->State != PlayerState::Active ||
           (ball->rigid2D && ball->rigid2D->gravityScale() == 0.0f);
}

}  // namespace

void TutorialHint::OnEnable() {
    time_ = 0.0f;
    Show(StepFor(BallWaiting(), steps.size()));
}

void TutorialHint::Show(size_t step) {
    shown_ = step;
    if (step >= steps.size()) return;
    if (title) title->SetText(steps[step].title);
    if (detail) detail->SetText(steps[step].detail);
}

void TutorialHint::Update() {
    time_ += platform::Time::unscaledDeltaTime();
    const size_t step = StepFor(BallWaiting(), steps.size());
    if (step != shown_) Show(step);
    if (hand) {
        const float s = HandScale(time_);
        hand->transform().SetLocalScale({s, s, 1.0f});
    }
}

}  // namespace hoopfall
