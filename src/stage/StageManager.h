#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace hoopfall::platform {
class AudioClip;
class ParticleSystem;
class Transform;
}  // namespace hoopfall::platform

namespace hoopfall {

class BgBlock;
class TrapGroup;

/// Drives a run from start to game over: prepares and streams the stage, scores the passes,
/// flips gravity, handles deaths, revives and the end of the run, and resets for the next one.
class StageManager : public platform::Component {
  public:
    static StageManager* Instance() { return instance_; }

    // Run lifecycle
    bool isStageReady = false;
    bool isPaused = false;
    int Score = 0;
    int LevelsPassed = 0;
    bool isNewHiScore = false;
    /// Runs ended since the rate prompt was last shown; 0 at each launch.
    int FailedTimes = 0;
    /// The global gravity as found at start; put back on every rebuild.
    platform::Vector2 gravity{0.0f, -9.81f};
    platform::Vector2 revivePos;
    int currentTrap = 0;
    int StartTrap = 0;
    int starReward = 25;
    float DefaultTimescale = 1.0f;
    std::vector<int> listUnlockedBalls;
    /// Called when a run starts (not when a paused run resumes).
    std::vector<std::function<void()>> OnRunStarted;
    /// Called when a run has ended and its records are saved: the score, and whether it set the
    /// best score.
    std::vector<std::function<void(int score, bool newBest)>> OnRunEnded;
    std::vector<TrapGroup*> listTraps;
    std::vector<BgBlock*> listBgBlocks;
    /// Background shapes spawned since the game started (the theme restyles only new ones).
    int bgBlockSpawns = 0;
    bool isUpSideDown = false;
    platform::Transform* stageLock = nullptr;
    /// Number of segment templates, read by the home screen's level selector.
    int NumTraps = 97;

    // Streaming
    float lastTrapGroupReachY = 0.0f;
    float lastBgBlockReachY = 0.0f;
    float bgBlockGap = 1.1f;
    int numTrapsPerSpawn = 5;
    int numTrapsLimit = 10;
    int numBgBlocksLimit = 20;
    float itemRate = 2.5f;
    float reverseRate = 50.0f;
    float starRate = 10.0f;
    float difficultyPercentage = 0.0f;
    std::vector<int> listTrapsNotFlippable;
    std::vector<int> VideoTrapIndexes;
    int currentVideoTrap = 0;

    // Scoring
    platform::ParticleSystem* eHighScore = nullptr;
    std::shared_ptr<platform::AudioClip> sfxHighScore;

    // Gravity reversal
    bool isReversed = false;
    float reversePauseTime = 2.0f;
    float reverseGravityDuration = 7.0f;
    platform::ParticleSystem* eGravityWind = nullptr;
    std::shared_ptr<platform::AudioClip> sfxReverseWind;

    void SetUpStage();
    void StartGame();
    void PauseGame();
    void ResumeGame();
    /// The app going to (true) or coming back from (false) the background.
    void OnApplicationPause(bool paused);
    void ShowLuckySpin();
    void HideLuckySpin();
    void PendDeath(platform::Vector2 revivePosition);
    platform::Routine CoPendDeath();
    void EndGame();
    void WatchVideoRevive();
    void OnRevive();
    void WatchVideoPlusStar();
    void OnRewardStar();
    void RestartGame();
    void ResetStage();
    void RebuildStage();
    void UpdateListUnlockedBalls(int id);

    void SpawnTrapGroup(float y);
    void SpawnBgBlock(platform::Vector3 pos);
    /// The next segment index by the tutorial sequence and the difficulty bands.
    int ChooseTrapIndex();

    void GainScore(int swishCount, bool isPerfectTap);

    void ReverseGravity();
    platform::Routine CoDoSwitchGravity();
    platform::Routine CoReverseGravityBack();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void RecycleStage();
    void CountMilestone(int ballId, int& counter, int threshold);
    void UnlockMilestone(int ballId);
    int DrawUnequal(int minInclusive, int maxExclusive) const;

    static inline StageManager* instance_ = nullptr;
};

}  // namespace hoopfall
