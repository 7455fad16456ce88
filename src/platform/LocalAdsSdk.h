#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AdsSdk.h"
#include "platform/EngineSystem.h"
#include "platform/RenderLayer.h"

namespace hoopfall::platform {

/// The stand-in for the ads SDK on the desktop and in headless runs. It loads asynchronously,
/// shows a short full-screen "video" that the player watches to the end (reward, then close) or
/// closes early with the box at the top right (close only), and calls the handlers through
/// ServiceThread, off the main thread as a real SDK would where threads exist. Its clock is the
/// engine's real time, so headless runs are exact.
class LocalAdsSdk : public AdsSdk, public EngineSystem, public RenderLayer {
  public:
    enum class Behaviour {
        Interactive,    ///< the player decides: watch to the end or tap the close box
        WatchToEnd,     ///< every video plays to the end and rewards
        CloseEarly,     ///< every video is closed before the reward
        NothingLoaded,  ///< no video ever loads
    };

    explicit LocalAdsSdk(Behaviour behaviour);

    static constexpr float kLoadSeconds = 0.3f;
    static constexpr float kVideoSeconds = 2.0f;
    static constexpr float kCloseEarlySeconds = 0.5f;

    void GrantConsent(const std::string& network,
                      const std::map<std::string, std::string>& form) override;
    void SetAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    void Initialize(const std::string& appId) override;
    void SetRewardedVideoHandlers(RewardedVideoHandlers handlers) override;
    void LoadRewardedVideo(const std::string& adUnitId) override;
    bool IsRewardedVideoLoaded() const override;
    void ShowRewardedVideo() override;

    bool isShowing() const { return showing_; }
    int loadRequests() const { return loadRequests_; }
    int videosShown() const { return videosShown_; }
    const std::vector<std::string>& consentedNetworks() const { return consented_; }
    /// The same as a tap on the close box.
    void CloseVideo() { closeRequested_ = true; }
    /// Reports one more reward for the video on screen, as a misbehaving SDK might.
    void ReportExtraReward();

    void PreFrame() override;
    void Tick() override;
    std::uint8_t hooks() const override { return HooksOf<LocalAdsSdk>(); }
    int layerOrder() const override { return 100000; }
    void DrawLayer(ScreenPainter& painter) override;

  private:
    void Deliver(std::function<void()> RewardedVideoHandlers::*which);
    void Finish(bool rewarded);

    Behaviour behaviour_;
    mutable std::mutex mutex_;
    RewardedVideoHandlers handlers_;
    std::vector<std::string> consented_;
    bool pauseOnBackground_ = false;
    bool initialized_ = false;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool closeRequested_ = false;
    double loadReadyAt_ = 0.0;
    double shownAt_ = 0.0;
    int loadRequests_ = 0;
    int videosShown_ = 0;
};

}  // namespace hoopfall::platform
