/*
 * Builds a hidden banner from code and shows it once when the preferences store reports a failure.
 * The component sits on an outer holder; its Update polls the store, opens the banner and counts
 * real time down until it closes. The shown flag is never cleared here, so later failures do not
 * reopen it.
 */
#include "ui/SaveFailedNotice.h"

#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PlayerPrefs.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace hoopfall {

using namespace platform;

SaveFailedNotice& SaveFailedNotice::Create(Scene& scene, Canvas& canvas) {
    GameObject& holder = scene.CreateObject("SaveFailedNotice", &canvas.transform());
    RectTransform& area = RectTransform::Require(holder);
    // Stretches along the top edge of the canvas: 40 units narrower than it, 96 tall and 24 below
    // the top.
    area.SetAnchors({0, 1}, {1, 1});
    area.SetPivot({0.5f, 1.0f});
    area.SetSizeDelta({-40, 96});
    area.SetAnchoredPosition({0, -24});
    auto& notice = holder.AddComponent<SaveFailedNotice>();

    GameObject& banner = scene.CreateObject("Banner", &holder.transform());
    RectTransform& rect = RectTransform::Require(banner);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& back = banner.AddComponent<Image>();
    back.SetColor(Color(0.1f, 0.1f, 0.12f, 0.88f));
    // Neither the panel nor the caption takes raycasts, so the banner does not swallow presses
    // meant for the screens below it.
    back.SetRaycastTarget(false);
    GameObject& caption = scene.CreateObject("Caption", &banner.transform());
    RectTransform& captionRect = RectTransform::Require(caption);
    captionRect.SetAnchors({0, 0}, {1, 1});
    captionRect.SetSizeDelta({-24, 0});
    auto& label = caption.AddComponent<Text>();
    label.SetText(kCaption);
    label.SetFontSize(22);
    label.SetBold(true);
    label.SetColor(Color::FromBytes(255, 214, 90));
    label.SetRaycastTarget(false);
    // Only the child is switched off; the holder stays active so that Update keeps polling.
    banner.SetActive(false);
    notice.banner_ = &banner;
    return notice;
}

bool SaveFailedNotice::visible() const {
    return banner_ && banner_->activeSelf();
}

void SaveFailedNotice::Update() {
    if (!banner_) return;
    if (!shown_ && PlayerPrefs::isFailing()) {
        shown_ = true;
        secondsLeft_ = kShowSeconds;
        banner_->SetActive(true);
        // Counting starts with the next frame, so the time of this one is not taken off the
        // display time.
        return;
    }
    if (!visible()) return;
    secondsLeft_ -= Time::unscaledDeltaTime();
    if (secondsLeft_ <= 0.0f) banner_->SetActive(false);
}

}  // namespace hoopfall
