/*
 * Fits the stage camera once at creation and forwards requests for ads, rewards and web pages.
 * Awake publishes the fitted view size in the static ScreenSize, which stage code reads without
 * the instance. The social entry points differ only in mission number and address and share one
 * helper.
 */
#include "stage/GlobalManager.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/UrlOpener.h"
#include "services/ShowAds.h"

namespace hoopfall {

void GlobalManager::Awake() {
    instance_ = this;
    const float designAspect = FixedStageResolution.x / FixedStageResolution.y;
    // The game is drawn in a portrait column no wider than the design's (the renderer puts bars
    // beside it), so a wider screen is fitted as the design screen is, never zoomed in.
    const float screenAspect =
        std::min(static_cast<float>(platform::Screen::width()) /
                     static_cast<float>(std::max(platform::Screen::height(), 1)),
                 designAspect);
    // Keeps the visible width constant on narrow screens by making the view taller: at 1080 by
    // 2400 the ratio is 0.5625 / 0.45 = 1.25, so a size of 5 becomes 6.25 and the view 5.625 by
    // 12.5.
    CameraRatio = designAspect / screenAspect;
    if (StageCamera) {
        float size = StageCamera->orthographicSize() * CameraRatio;
        StageCamera->SetOrthographicSize(size);
        ScreenSize = {2.0f * size * screenAspect, 2.0f * size};
    }
}

void GlobalManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void GlobalManager::ShowRewardedVideo(std::shared_ptr<RewardCallbacks> e) {
    if (!e) return;
    if (ShowAds* ads = ShowAds::Instance()) ads->ShowAd(std::move(e));
}

void GlobalManager::ShareScore(std::shared_ptr<RewardCallbacks> e) {
    if (e) e->Invoke();
}

void GlobalManager::RateUs() {
    platform::UrlOpener::Current().Open(storePageAddress);
}

void GlobalManager::RunSocialMission(const MissionSuccessEvent& e, int mission,
                                     const std::string& address) {
    // Without a callback the page is not opened either; otherwise the mission is reported first,
    // whatever the player then does on the page.
    if (!e) return;
    e(mission);
    platform::UrlOpener::Current().Open(address);
}

void GlobalManager::LikePageInstagram(const MissionSuccessEvent& e) {
    RunSocialMission(e, 0, instagramAddress);
}
void GlobalManager::FollowTwitter(const MissionSuccessEvent& e) {
    RunSocialMission(e, 1, twitterAddress);
}
void GlobalManager::SubscribeYoutube(const MissionSuccessEvent& e) {
    RunSocialMission(e, 2, youtubeAddress);
}
void GlobalManager::LikePageFacebook(const MissionSuccessEvent& e) {
    RunSocialMission(e, 3, facebookAddress);
}

}  // namespace hoopfall
