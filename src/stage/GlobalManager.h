#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Vector2.h"
#include "services/RewardCallbacks.h"

namespace hoopfall::platform {
class Camera;
}

namespace hoopfall {

/// App-wide settings and entry points: fits the stage camera to the screen at creation,
/// carries the settings flags, and asks for rewarded videos, store and social pages.
class GlobalManager : public platform::Component {
  public:
    static GlobalManager* Instance() { return instance_; }

    /// The design resolution in pixels.
    static constexpr platform::Vector2 FixedStageResolution{720.0f, 1280.0f};
    /// Visible world width and height of the stage camera, computed at creation.
    static inline platform::Vector2 ScreenSize{};
    static inline bool IsTutDone = false;
    static inline bool IsVibrationOn = true;
    static inline bool IsSoundOn = true;
    static inline bool IsDailyShown = false;
    static inline int LoginDay = -1;

    /// Width of the playing field in world units.
    float StageWidth = 6.3f;
    /// The stage's orthographic camera.
    platform::Camera* StageCamera = nullptr;
    /// Design aspect ratio divided by the device aspect ratio.
    float CameraRatio = 1.0f;

    /// Build settings: the store page and the studio's social pages.
    std::string storePageAddress;
    std::string instagramAddress;
    std::string twitterAddress;
    std::string youtubeAddress;
    std::string facebookAddress;

    /// Passes `e` to the rewarded-video service, which invokes it once if the reward is earned.
    void ShowRewardedVideo(std::shared_ptr<RewardCallbacks> e);
    /// Invokes `e` at once; nothing is shared.
    void ShareScore(std::shared_ptr<RewardCallbacks> e);
    /// Opens the store page.
    void RateUs();
    void LikePageInstagram(const MissionSuccessEvent& e);
    void FollowTwitter(const MissionSuccessEvent& e);
    void SubscribeYoutube(const MissionSuccessEvent& e);
    void LikePageFacebook(const MissionSuccessEvent& e);

    /// Where recorded runs come from and go to; the app sets both. `hasRun(best)` tells whether
    /// the run just played (or the best run) can be watched, `watchRun(best)` plays it in place
    /// of the game, which comes back when it is over.
    std::function<bool(bool best)> hasRun;
    std::function<void(bool best)> watchRun;
    bool CanWatchRun(bool best) const { return hasRun && hasRun(best); }
    void WatchRun(bool best) {
        if (CanWatchRun(best) && watchRun) watchRun(best);
    }

    /// Fits the camera; runs when the object is created, before any stage code.
    void Awake() override;
    void OnDestroy() override;

  private:
    void RunSocialMission(const MissionSuccessEvent& e, int mission, const std::string& address);

    static inline GlobalManager* instance_ = nullptr;
};

}  // namespace hoopfall
