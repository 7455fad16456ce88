/*
 * Carries a run from its start through streaming, scoring, deaths and gravity flips to its end,
 * then clears the stage for the next. Update works only while isStageReady is set, laying segments
 * and background shapes downward ahead of the camera and recycling the oldest past a limit.
 * LevelsPassed, raised by GainScore, steers which segments come next. Pausing, the lucky spin and
 * gravity reversal share the time scale and the ball's state. A reset goes through RecycleStage,
 * the ball's own reset and then RebuildStage.
 */
#include "stage/StageManager.h"

#include <algorithm>
#include <string>

#include "audio/SoundController.h"
#include "camera/RigCameraController.h"
#include "pieces/BgBlock.h"
#include "pieces/TrapGroup.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics2D.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "player/PlayerController.h"
#include "progress/AssetController.h"
#include "progress/Counter.h"
#include "progress/DataController.h"
#include "services/RewardCallbacks.h"
#include "stage/GlobalManager.h"
#include "stage/TrapGroupNames.h"
#include "ui/UIBaseScreen.h"
#include "ui/UIController.h"

namespace hoopfall {

using namespace platform;

void StageManager::Awake() {
    instance_ = this;
}

void StageManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void StageManager::Start() {
    if (PlayerController* ball = PlayerController::Instance()) ball->StageManager = this;
    gravity = Physics2D::gravity();
    if (GlobalManager::IsTutDone) {
        SetUpStage();
    } else {
        // One below the first tutorial segment, as ChooseTrapIndex returns currentTrap + 1. The
        // stage is not marked ready here, so Update spawns nothing until SetUpStage or
        // RebuildStage runs.
        StartTrap = currentTrap = -4;
    }
    Time::SetTimeScale(DefaultTimescale);
}

// ---- Run lifecycle --------------------------------------------------------------------------

void StageManager::SetUpStage() {
    isStageReady = true;
    if (stageLock) stageLock->SetLocalEulerAngles({0.0f, 0.0f, isUpSideDown ? 180.0f : 0.0f});
    lastBgBlockReachY = GlobalManager::ScreenSize.y * 0.5f;
    listUnlockedBalls.clear();
}

void StageManager::StartGame() {
    // The same entry point serves a paused run, which only resumes: score, games-played count and
    // OnRunStarted are left alone.
    if (isPaused) {
        ResumeGame();
        return;
    }
    if (PlayerController* ball = PlayerController::Instance()) ball->Activate();
    if (RigCameraController* camera = RigCameraController::Instance()) camera->StartFollowing();
    Score = 0;
    if (UIController* ui = UIController::Instance()) ui->ShowScore(0, 0, false, false);
    if (DataController* data = DataController::Instance())
        CountMilestone(AssetController::kGamesPlayedBall, data->Stats.GamePlayCount, 50);
    for (const auto& started : OnRunStarted) started();
}

void StageManager::PauseGame() {
    PlayerController* ball = PlayerController::Instance();
    // Only an Active ball can be paused. In the lucky spin or the gravity freeze it is in Wait,
    // and resuming from a pause there would restart time too early.
    if (isPaused || !ball || ball->State != PlayerState::Active) return;
    isPaused = true;
    if (UIController* ui = UIController::Instance()) ui->ShowPauseUI();
    ball->Pause();
    Time::SetTimeScale(0.0f);
}

void StageManager::ResumeGame() {
    if (!isPaused) return;
    isPaused = false;
    if (UIController* ui = UIController::Instance()) ui->HidePauseUI();
    Time::SetTimeScale(DefaultTimescale);
    if (PlayerController* ball = PlayerController::Instance()) ball->Resume();
}

void StageManager::OnApplicationPause(bool paused) {
    if (paused && !isPaused) PauseGame();
}

void StageManager::ShowLuckySpin() {
    Time::SetTimeScale(0.0f);
    if (PlayerController* ball = PlayerController::Instance()) {
        ball->StopMoving();
        ball->State = PlayerState::Wait;
    }
    if (UIController* ui = UIController::Instance()) ui->ShowSpinUI();
}

void StageManager::HideLuckySpin() {
    if (UIController* ui = UIController::Instance()) ui->OnResumed();
    Time::SetTimeScale(DefaultTimescale);
    if (PlayerController* ball = PlayerController::Instance()) ball->State = PlayerState::Active;
}

void StageManager::PendDeath(Vector2 revivePosition) {
    // A second death inside the half-second delay replaces the pending one, so one revival
    // follows, at the latest position.
    StopRoutine("CoPendDeath");
    revivePos = revivePosition;
    StartRoutine("CoPendDeath", CoPendDeath());
}

Routine StageManager::CoPendDeath() {
    co_await WaitForSeconds{0.5f};
    if (GlobalManager::IsTutDone) {
        const int type =
            PlayerController::Instance() ? PlayerController::Instance()->RevivedTimes : 0;
        if (UIController* ui = UIController::Instance())
            ui->ShowRevivalOption([this] { EndGame(); }, type);
    } else {
        OnRevive();
    }
}

void StageManager::WatchVideoRevive() {
    auto reward = RewardCallbacks::Of([this] {
        OnRevive();
        if (UIController* ui = UIController::Instance()) ui->OnReviveButton();
    });
    if (GlobalManager* global = GlobalManager::Instance()) global->ShowRewardedVideo(reward);
}

void StageManager::OnRevive() {
    PlayerController* ball = PlayerController::Instance();
    if (ball) {
        ball->RevivedTimes += 1;
        ball->transform().SetPosition({revivePos.x, revivePos.y, 0.0f});
        ball->SetActive();
    }
    if (UIController* ui = UIController::Instance()) ui->ShowReviveWait();
    if (DataController* data = DataController::Instance())
        CountMilestone(AssetController::kContinueBall, data->Stats.ContinueCount, 20);
}

void StageManager::WatchVideoPlusStar() {
    if (GlobalManager* global = GlobalManager::Instance())
        global->ShowRewardedVideo(RewardCallbacks::Of([this] { OnRewardStar(); }));
}

void StageManager::OnRewardStar() {
    if (DataController* data = DataController::Instance()) {
        data->Data.Star = Counter::Add(data->Data.Star, starReward);
        data->SaveData();
    }
    if (UIController* ui = UIController::Instance()) ui->ShowStarsGain(starReward);
}

void StageManager::EndGame() {
    StopRoutine("CoPendDeath");
    DataController* data = DataController::Instance();
    AssetController* catalogue = AssetController::Instance();
    UIController* ui = UIController::Instance();

    FailedTimes += 1;
    // The rating prompt comes after the fifth ended run, or from the third if that run scored 10
    // or more: a third run with 12 points shows it, one with 9 does not. When it is withheld,
    // FailedTimes keeps counting.
    if ((FailedTimes > 4 || (FailedTimes >= 3 && Score >= 10)) && data && data->RateCancel <= 4 &&
        !data->IsRated) {
        FailedTimes = 0;
        if (ui && ui->rateUI) ui->rateUI->Show();
    }
    PlayerPrefs::SetInt("FailedTimes", FailedTimes);

    // Taken before BestScore is overwritten below, because the OnRunEnded listeners need the
    // comparison with the old record.
    const bool newBest = data && Score > data->Data.BestScore;
    if (data) {
        if (Score > data->Data.BestScore) {
            data->Data.BestScore = Score;
            if (!data->Data.OwnsBall(AssetController::kBestScoreBall)) {
                if (Score >= 100)
                    UnlockMilestone(AssetController::kBestScoreBall);
                else if (catalogue)
                    catalogue->UpdateBallUC(AssetController::kBestScoreBall, Score);
            }
        }
        data->Stats.TotalScore = Counter::Add(data->Stats.TotalScore, Score);
        if (!data->Data.OwnsBall(AssetController::kTotalScoreBall)) {
            if (data->Stats.TotalScore >= 5000)
                UnlockMilestone(AssetController::kTotalScoreBall);
            else if (catalogue)
                catalogue->UpdateBallUC(AssetController::kTotalScoreBall, data->Stats.TotalScore);
        }
        // One save covers the records and both unlocks, since UnlockMilestone does not save by
        // itself; it precedes the listeners.
        data->SaveAll();
    }
    if (ui) {
        ui->ShowGameOverUI();
        if (!listUnlockedBalls.empty()) ui->ShowUnlockUI(listUnlockedBalls);
    }
    for (const auto& ended : OnRunEnded) ended(Score, newBest);
}

void StageManager::RecycleStage() {
    // Stops Update from streaming while the ball resets. The two lists still hold the recycled
    // objects until RebuildStage clears them.
    isStageReady = false;
    if (ObjectPool* pool = ObjectPool::Instance())
        for (BgBlock* block : listBgBlocks)
            if (block) pool->Recycle(block->gameObject());
    for (TrapGroup* segment : listTraps)
        if (segment) segment->RecycleSelf();
}

void StageManager::RestartGame() {
    RecycleStage();
    if (PlayerController* ball = PlayerController::Instance()) {
        // The rebuild waits for the ball's reset to call back. RebuildStage must precede
        // StartGame, as it clears isPaused; otherwise a restart from the pause screen would take
        // StartGame's resume branch.
        ball->SelfReset([this] {
            RebuildStage();
            StartGame();
        });
    }
}

void StageManager::ResetStage() {
    RecycleStage();
    if (PlayerController* ball = PlayerController::Instance())
        ball->SelfReset([this] { RebuildStage(); });
}

void StageManager::RebuildStage() {
    listBgBlocks.clear();
    listTraps.clear();
    listUnlockedBalls.clear();
    // With listTraps empty and the reach at 0, the next Update places the first segment as on a
    // fresh stage. currentTrap is kept, so the first random draw avoids the last segment spawned
    // in the previous run.
    lastTrapGroupReachY = 0.0f;
    lastBgBlockReachY = GlobalManager::ScreenSize.y * 0.5f;
    LevelsPassed = 0;
    difficultyPercentage = 0.0f;
    currentVideoTrap = 0;
    if (eGravityWind) eGravityWind->Stop();
    isReversed = false;
    isPaused = false;
    isNewHiScore = false;
    Physics2D::SetGravity(gravity);
    // Gravity has just been restored, so a pending flip back must not run: it negates whatever
    // gravity it finds and would reverse the new run.
    StopRoutine("CoReverseGravityBack");
    if (UIController* ui = UIController::Instance()) ui->HideReverseGravity();
    if (PlayerController* ball = PlayerController::Instance()) ball->UpdateState(PlayerState::Wait);
    Time::SetTimeScale(DefaultTimescale);
    isStageReady = true;
}

void StageManager::UpdateListUnlockedBalls(int id) {
    listUnlockedBalls.push_back(id);
}

// ---- Milestones -----------------------------------------------------------------------------

void StageManager::UnlockMilestone(int ballId) {
    DataController* data = DataController::Instance();
    if (!data) return;
    // Duplicates are not checked here: callers test OwnsBall first, and they also do the saving.
    data->Data.BallIDs.push_back(ballId);
    if (AssetController* catalogue = AssetController::Instance()) catalogue->UnlockBall(ballId);
    listUnlockedBalls.push_back(ballId);
}

void StageManager::CountMilestone(int ballId, int& counter, int threshold) {
    DataController* data = DataController::Instance();
    if (!data || data->Data.OwnsBall(ballId)) return;
    // The counter is a field of the stats, passed by reference, and stops growing once the ball is
    // owned. With a threshold of 50, going from 12 to 13 only updates the progress, while 49 to 50
    // unlocks.
    counter = Counter::Add(counter, 1);
    if (counter >= threshold)
        UnlockMilestone(ballId);
    else if (AssetController* catalogue = AssetController::Instance())
        catalogue->UpdateBallUC(ballId, counter);
    data->SaveAll();
}

// ---- Streaming ------------------------------------------------------------------------------

void StageManager::Update() {
    if (!isStageReady) return;
    RigCameraController* camera = RigCameraController::Instance();
    const float c = camera ? camera->GetCameraPos(true).y : 0.0f;
    // The shaft grows toward lower y. A batch is due once the last reach is no longer below the
    // view's bottom edge: with the camera at 0 and a view 12.8 high, at -6.4 or higher.
    if (lastTrapGroupReachY >= c - GlobalManager::ScreenSize.y * 0.5f) {
        if (listTraps.empty()) {
            GlobalManager* global = GlobalManager::Instance();
            const float size =
                global && global->StageCamera ? global->StageCamera->orthographicSize() : 0.0f;
            // Puts the first segment just inside the lower edge of the opening view: with a size
            // of 6.4 the reach goes from 0 to -6.1.
            lastTrapGroupReachY -= size - 0.3f;
        }
        for (int i = 0; i < numTrapsPerSpawn; ++i) SpawnTrapGroup(lastTrapGroupReachY);
    }
    // Looks a full view height below the camera, half a view further than for segments, which
    // leaves room to place shapes out of sight. A batch of 5 at a gap of 1.1 covers 5.5 units.
    if (lastBgBlockReachY >= c - GlobalManager::ScreenSize.y && numTrapsPerSpawn >= 1) {
        for (int i = 0; i < numTrapsPerSpawn; ++i) {
            const float x = GlobalManager::ScreenSize.x * 0.5f -
                            Random::Range(0.0f, GlobalManager::ScreenSize.x);
            const float y = lastBgBlockReachY + Random::Range(0.0f, 0.1f);
            SpawnBgBlock({x, y, 0.0f});
            lastBgBlockReachY -= bgBlockGap;
        }
    }
}

void StageManager::SpawnBgBlock(Vector3 pos) {
    ObjectPool* pool = ObjectPool::Instance();
    GameObject* object = pool ? pool->Spawn("BgBlock", &transform()) : nullptr;
    BgBlock* block = object ? object->GetComponent<BgBlock>() : nullptr;
    if (!block) return;
    block->SetUp(pos);
    ++bgBlockSpawns;
    listBgBlocks.push_back(block);
    if (static_cast<int>(listBgBlocks.size()) > numBgBlocksLimit) {
        pool->Recycle(listBgBlocks.front()->gameObject());
        listBgBlocks.erase(listBgBlocks.begin());
    }
}

// Redraws until the index differs from the current segment, so the range must hold at least two
// values or the loop may not end.
int StageManager::DrawUnequal(int minInclusive, int maxExclusive) const {
    int index = Random::Range(minInclusive, maxExclusive);
    while (index == currentTrap) index = Random::Range(minInclusive, maxExclusive);
    return index;
}

int StageManager::ChooseTrapIndex() {
    // From -4 the tutorial yields -3, -2 and -1, then one random draw. While it is still
    // unfinished, later segments count up from that draw: 5 is followed by 6 and 7.
    if (!GlobalManager::IsTutDone && currentTrap != -1) {
        // A tutorial that is never finished would climb past the last segment; draw instead.
        if (currentTrap + 1 <= TrapGroupNames::kLastIndex) return currentTrap + 1;
    }
    const int L = LevelsPassed;
    int index;
    if (L <= 5) {
        index = Random::Range(0, 17);
        while (index == currentTrap) index = Random::Range(0, 10);
    } else if (L <= 10) {
        index = DrawUnequal(0, 24);
    } else if (L <= 20) {
        do {
            // p runs from 0 to 99, so p <= 20 covers 21 of 100 values: about one segment in five
            // comes from 0 to 16, the rest from 17 to 56.
            const int p = Random::Range(0, 100);
            index = p <= 20 ? Random::Range(0, 17) : Random::Range(17, 57);
        } while (index == currentTrap);
    } else if (L <= 30) {
        do {
            const int p = Random::Range(0, 100);
            index = p <= 10 ? Random::Range(0, 17) : Random::Range(17, 77);
        } while (index == currentTrap);
    } else if (L <= 40) {
        index = DrawUnequal(10, 97);
    } else {
        // The chance of the range 57 to 96 grows by 2 points per level: level 41 gives 110 / 5 +
        // 50 = 72, and from level 55 on the value is at least 100, so every draw uses that range.
        difficultyPercentage = static_cast<float>(((L * 10 - 300) / 5) + 50);
        const int p = Random::Range(0, 100);
        index = difficultyPercentage > static_cast<float>(p) ? DrawUnequal(57, 97)
                                                             : DrawUnequal(10, 57);
    }
    return index;
}

void StageManager::SpawnTrapGroup(float y) {
    int index = ChooseTrapIndex();
    if (!VideoTrapIndexes.empty()) {
        // A filled VideoTrapIndexes list overrides the choice and starts over when it runs out; it
        // also rules out items below.
        index = VideoTrapIndexes[static_cast<size_t>(currentVideoTrap)];
        currentVideoTrap = (currentVideoTrap + 1) % static_cast<int>(VideoTrapIndexes.size());
    }
    currentTrap = index;
    ObjectPool* pool = ObjectPool::Instance();
    GameObject* object = pool ? pool->Spawn(TrapGroupNames::Of(index), &transform()) : nullptr;
    TrapGroup* segment = object ? object->GetComponent<TrapGroup>() : nullptr;
    if (!segment) {
        Log::Error("StageManager: no segment template " + std::string(TrapGroupNames::Of(index)));
        // Makes Update return early from its next call on, so a missing template is not retried
        // every frame; SetUpStage or RebuildStage turns streaming on again.
        isStageReady = false;
        return;
    }
    object->transform().SetLocalPosition({0.0f, y, 0.0f});
    const bool flippable = std::find(listTrapsNotFlippable.begin(), listTrapsNotFlippable.end(),
                                     index) == listTrapsNotFlippable.end();
    if (GlobalManager::IsTutDone && flippable) {
        const float s = static_cast<float>(2 * Random::Range(0, 2) - 1);
        object->transform().SetLocalScale({s, 1.0f, 1.0f});
    }
    int item = TrapGroup::kNoItem;
    const float r1 = Random::Range(0.0f, 100.0f);
    // At the default rate 2.5 percent of segments carry an item, and none in the tutorial. While
    // gravity is reversed only the lucky spin is placed, since ReverseGravity ignores a second
    // flip.
    if (r1 < itemRate && GlobalManager::IsTutDone && VideoTrapIndexes.empty()) {
        if (isReversed) {
            item = TrapGroup::kLuckySpinItem;
        } else {
            const int r2 = Random::Range(0, 100);
            item = static_cast<float>(r2) <= reverseRate ? TrapGroup::kReverseGravityItem
                                                         : TrapGroup::kLuckySpinItem;
        }
    }
    const int r3 = Random::Range(0, 100);
    const bool hasStar = starRate > static_cast<float>(r3);
    segment->SetUp(item, hasStar);
    listTraps.push_back(segment);
    if (static_cast<int>(listTraps.size()) > numTrapsLimit) {
        listTraps.front()->RecycleSelf();
        listTraps.erase(listTraps.begin());
    }
    if (index == -3) {
        if (PlayerController* ball = PlayerController::Instance()) {
            const Vector2 p = segment->GetRevivePoint();
            ball->transform().SetPosition({p.x, p.y, 0.0f});
        }
    }
    // The next segment of the batch is placed from this value, so it must be updated after each
    // spawn.
    lastTrapGroupReachY = segment->GetY();
}

// ---- Scoring --------------------------------------------------------------------------------

void StageManager::GainScore(int swishCount, bool isPerfectTap) {
    LevelsPassed += 1;
    // A plain pass gives 1 point, and two swishes with a perfect tap give (2 + 1) * 2 = 6;
    // LevelsPassed rises by 1 either way.
    Score += (swishCount + 1) * (isPerfectTap ? 2 : 1);
    bool celebrate = false;
    DataController* data = DataController::Instance();
    // isNewHiScore limits the celebration to once per run. BestScore itself stays at the old
    // record until EndGame, and a record of 0 is skipped, so a first score is not celebrated.
    if (!isNewHiScore && data && Score > data->Data.BestScore && data->Data.BestScore >= 1) {
        isNewHiScore = true;
        celebrate = true;
        if (eHighScore) eHighScore->Play();
        if (SoundController* sound = SoundController::Instance())
            sound->PlaySingle(sfxHighScore, 1.0f, false, 1.0f);
    }
    if (UIController* ui = UIController::Instance())
        ui->ShowScore(Score, swishCount, isPerfectTap, celebrate);
    if (LevelsPassed >= 3 && !GlobalManager::IsTutDone) {
        GlobalManager::IsTutDone = true;
        PlayerPrefs::SetInt("TutDone", 1);
        // Kept at once: a crash or a closed tab must not send the player through it again.
        PlayerPrefs::Save();
    }
}

// ---- Gravity reversal -----------------------------------------------------------------------

void StageManager::ReverseGravity() {
    if (isReversed) return;
    isReversed = true;
    // Negates whatever gravity is in force, for example (0, -9.81) to (0, 9.81); the result is
    // applied only once time has stopped.
    const Vector2 g = Physics2D::gravity();
    const Vector2 flipped{-g.x, -g.y};
    auto onFrozen = [this, flipped] {
        Physics2D::SetGravity(flipped);
        if (eGravityWind) eGravityWind->Play();
        if (UIController* ui = UIController::Instance())
            ui->ShowReverseGravity(reverseGravityDuration);
        StartRoutine("CoDoSwitchGravity", CoDoSwitchGravity());
        if (PlayerController* ball = PlayerController::Instance()) ball->StopMoving();
        if (SoundController* sound = SoundController::Instance())
            sound->PlaySingle(sfxReverseWind, 1.0f, false, 1.0f);
    };
    // Time slows to a stop over 0.2 and onFrozen runs at the end; without a tween manager both
    // happen at once.
    if (TweenManager* tweens = TweenManager::Instance()) {
        tweens
            ->To([] { return Time::timeScale(); }, [](float v) { Time::SetTimeScale(v); }, 0.0f,
                 0.2f)
            .SetEase(Ease::InQuad)
            .SetUpdate(true)
            .SetTarget(this, &gameObject())
            .OnComplete(onFrozen);
    } else {
        Time::SetTimeScale(0.0f);
        onFrozen();
    }
    // Wait makes PauseGame refuse until CoDoSwitchGravity sets the ball Active again.
    if (PlayerController* ball = PlayerController::Instance()) ball->State = PlayerState::Wait;
}

Routine StageManager::CoDoSwitchGravity() {
    // Real time, because the time scale is 0 here and a scaled wait would not end.
    co_await WaitForSecondsRealtime{reversePauseTime};
    if (PlayerController* ball = PlayerController::Instance()) ball->State = PlayerState::Active;
    Time::SetTimeScale(DefaultTimescale);
    StartRoutine("CoReverseGravityBack", CoReverseGravityBack());
}

Routine StageManager::CoReverseGravityBack() {
    co_await WaitForSeconds{reverseGravityDuration};
    if (UIController* ui = UIController::Instance()) ui->HideReverseGravity();
    const Vector2 g = Physics2D::gravity();
    Physics2D::SetGravity({-g.x, -g.y});
    if (eGravityWind) eGravityWind->Stop();
    // Cleared last, so ReverseGravity accepts a new flip only after gravity is back.
    isReversed = false;
}

}  // namespace hoopfall
