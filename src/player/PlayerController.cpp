/*
 * Runs the ball: its hops, its contacts with hoops, traps and items, its death and its return to
 * the start. State gates hopping and trigger entries; Pause and Destroy also take gravity off the
 * body, and Hop puts it back. A hoop counts when the two triggers are met from above, tracked in
 * hitTop and hitBot, and Pass then turns isSwish, swishCount and hopCount into score, effects and
 * the right to a revival. Die clears those counters, so a streak never outlives the ball.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "audio/SoundController.h"
#include "camera/CameraController.h"
#include "camera/RigCameraController.h"
#include "pieces/Basket.h"
#include "pieces/HoopFlash.h"
#include "pieces/TrapGroup.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collision2D.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/ObjectPool.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "platform/TweenShortcuts.h"
#include "platform/Vibration.h"
#include "player/SpinAnimation.h"
#include "progress/AssetController.h"
#include "progress/Counter.h"
#include "progress/DataController.h"
#include "stage/Constants.h"
#include "stage/EffectController.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"
#include "ui/UIController.h"

namespace hoopfall {

using namespace platform;
using Tag = Constants::Tag;

void PlayerController::Awake() {
    instance_ = this;
    isSwish = true;
    RevivedTimes = 0;
    canBeRevived = false;
}

// Clears the pointer only if it is still this one, so a newer controller that has taken over stays
// registered.
void PlayerController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void PlayerController::Play(const Clip& clip) {
    if (SoundController* sound = SoundController::Instance())
        sound->PlaySingle(clip, 1.0f, false, 1.0f);
}

void PlayerController::Vibrate() {
    if (GlobalManager::IsVibrationOn) Vibration::Vibrate();
}

void PlayerController::SetActive() {
    UpdateAvatar();
    if (avatar) avatar->SetEnabled(true);
    if (col2D) col2D->SetEnabled(true);
}

// Keeps the present picture when the chosen ball is not in the catalogue. The colours are read
// again with each new picture, because the bursts at death use them.
void PlayerController::UpdateAvatar() {
    AssetController* catalogue = AssetController::Instance();
    DataController* data = DataController::Instance();
    if (!avatar || !catalogue || !data || !catalogue->Contains(data->Data.BallID)) return;
    avatar->SetSprite(catalogue->ListBallData[static_cast<size_t>(data->Data.BallID)].AvatarSprite);
    ReadColors();
}

void PlayerController::ReadColors() {
    const Sprite* sprite = avatar ? avatar->sprite().get() : nullptr;
    if (!sprite || !sprite->texture) return;
    // Sample the picture on a grid inside the ball: the mean is its body, the sample farthest
    // from the mean its accent.
    const Texture& t = *sprite->texture;
    // Samples the centre of a cell in an 8 by 8 grid: on a sprite 64 wide, column 0 reads 4 pixels
    // in and column 7 reads 60. The clamp keeps a sprite at the texture's edge from reading
    // outside it.
    auto at = [&](int gx, int gy) {
        const int x = sprite->x + sprite->width * (2 * gx + 1) / 16;
        const int y = sprite->y + sprite->height * (2 * gy + 1) / 16;
        // Red sits in the lowest byte, then green, blue and alpha.
        const std::uint32_t p =
            t.GetPixel(std::clamp(x, 0, t.width() - 1), std::clamp(y, 0, t.height() - 1));
        return Color::FromBytes(static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                                static_cast<int>((p >> 16) & 0xFF),
                                static_cast<int>((p >> 24) & 0xFF));
    };
    // A circle three cells in radius round the grid's middle. It takes 32 of the 64 cells and
    // leaves out the corners, where a round ball's picture shows background: cell (1, 1) lies at
    // 12.5 against the limit of 9.
    auto inside = [](int gx, int gy) {
        const float dx = static_cast<float>(gx) - 3.5f, dy = static_cast<float>(gy) - 3.5f;
        return dx * dx + dy * dy < 9.0f;
    };
    Color sum(0, 0, 0, 0);
    int n = 0;
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx)
            if (inside(gx, gy)) {
                const Color c = at(gx, gy);
                sum = Color(sum.r + c.r, sum.g + c.g, sum.b + c.b, 1.0f);
                ++n;
            }
    if (n == 0) return;
    const Color mean(sum.r / static_cast<float>(n), sum.g / static_cast<float>(n),
                     sum.b / static_cast<float>(n), 1.0f);
    // Below any real distance, so the first sample is taken even when the ball has a single
    // colour.
    float farthest = -1.0f;
    Color accent = mean;
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
            if (!inside(gx, gy)) continue;
            const Color c = at(gx, gy);
            const float d =
                std::fabs(c.r - mean.r) + std::fabs(c.g - mean.g) + std::fabs(c.b - mean.b);
            if (d > farthest) {
                farthest = d;
                accent = Color(c.r, c.g, c.b, 1.0f);
            }
        }
    bodyColor_ = mean;
    accentColor_ = accent;
}

// Hits at 1.5 or slower leave the ball round. A hit at 4 gives 0.15, and from about 5.7 upward the
// squash stays at 0.25.
float PlayerController::SquashOf(float speed) {
    return std::clamp((speed - 1.5f) * 0.06f, 0.0f, 0.25f);
}

// Takes the larger value, so a light touch just after a hard hit does not cut the squash short.
void PlayerController::Squash(float speed) {
    squash_ = std::max(squash_, SquashOf(speed));
}

void PlayerController::LateUpdate() {
    if (!avatar || squash_ <= 0.0f) return;
    // Flattened at the hit, springing back round within a tenth of a second or so.
    squash_ = std::max(0.0f, squash_ - Time::deltaTime() * 2.2f);
    // On the frame squash_ reaches 0 this writes a scale of exactly 1, so the early return above
    // can leave the avatar alone from then on.
    const float s = squash_;
    avatar->transform().SetLocalScale({1.0f + s, 1.0f - s, 1.0f});
}

void PlayerController::Activate() {
    SetActive();
    canBeRevived = false;
    swishCount = 0;
    // Must come before Hop, which does nothing unless the state is Active.
    State = PlayerState::Active;
    isSwish = true;
    // In an unfinished tutorial with no level passed, the ball gets no first hop here.
    if (GlobalManager::IsTutDone || (StageManager && StageManager->LevelsPassed > 0)) Hop();
    Zoom(false, -1.0f);
}

void PlayerController::Hop() {
    if (State != PlayerState::Active || !rigid2D) return;
    // Pause and Destroy set the gravity scale to 0, so each hop restores it.
    rigid2D->SetGravityScale(gravityScale);
    // Clearing the speed first makes each hop rise alike, however fast the ball was falling.
    rigid2D->SetVelocity({0.0f, 0.0f});
    hopSide = -hopSide;
    // Under reversed gravity the hop pushes downward, still against the pull.
    const float s = Physics2D::gravity().y > 0.0f ? -1.0f : 1.0f;
    const float mass = rigid2D->mass();
    // An impulse is divided by the mass, so multiplying by it here makes hopForceX and hopForceY
    // plain changes of speed, the same for a ball of any weight.
    rigid2D->AddForce(Vector2{hopForceX * static_cast<float>(hopSide), hopForceY * s} * mass,
                      ForceMode2D::Impulse);
    rigid2D->AddTorque(0.03f, ForceMode2D::Impulse);
    // A rim touched before this hop is forgiven; only a touch after the latest hop spoils the
    // swish.
    isSwish = true;
    ++hopCount;
    Play(sfxHop);
}

// Keeps the speed from before the physics step for OnCollisionEnter2D, since contacts are reported
// after the step, when the solver has already changed it.
void PlayerController::FixedUpdate() {
    if (rigid2D) oldVel = rigid2D->velocity();
}

void PlayerController::Pause() {
    // Saved before State is overwritten, as Resume goes back to it.
    currentState = State;
    State = PlayerState::Wait;
    if (!rigid2D) return;
    rigid2D->SetVelocity({0.0f, 0.0f});
    rigid2D->SetAngularVelocity(0.0f);
    rigid2D->SetGravityScale(0.0f);
}

void PlayerController::Resume() {
    State = currentState;
    // The hop is what gives an active ball its gravity back, so resuming also swaps the side and
    // adds to hopCount.
    if (State == PlayerState::Active) Hop();
}

void PlayerController::StopMoving() {
    if (rigid2D) rigid2D->SetVelocity({0.0f, 0.0f});
}

// Zooming in ignores outScale. Zooming out with a negative outScale shrinks to minScale and moves
// the camera too; zero or more sets that scale and leaves the camera as it is.
void PlayerController::Zoom(bool zoomIn, float outScale) {
    TweenManager* tweens = TweenManager::Instance();
    auto scaleTo = [&](float scale) {
        if (tweens) {
            // A scale tween still running would pull against the new one.
            tweens->KillTweensOf(&transform());
            Tweens::Scale(transform(), scale, 0.2f);
        } else {
            transform().SetLocalScale({scale, scale, scale});
        }
    };
    if (zoomIn) {
        scaleTo(maxScale);
        if (spinner) spinner->SetEnabled(true);
        if (RigCameraController* camera = RigCameraController::Instance()) camera->Zoom(true);
        return;
    }
    if (spinner) spinner->SetEnabled(false);
    if (outScale < 0.0f) {
        if (RigCameraController* camera = RigCameraController::Instance()) camera->Zoom(false);
        scaleTo(minScale);
    } else {
        scaleTo(outScale);
    }
}

// Takes 1 for fire, 0 for smoke and -1 for neither; other values change nothing.
void PlayerController::ShowEffect(int e) {
    auto play = [](ParticleSystem* p) {
        if (p) p->Play();
    };
    auto stop = [](ParticleSystem* p) {
        if (p) p->Stop();
    };
    switch (e) {
        case 1:
            play(eFire);
            stop(eSmoke);
            break;
        case 0:
            play(eSmoke);
            stop(eFire);
            break;
        case -1:
            stop(eFire);
            stop(eSmoke);
            break;
        default:
            break;
    }
}

void PlayerController::Destroy() {
    if (avatar) avatar->SetEnabled(false);
    if (col2D) col2D->SetEnabled(false);
    // Both states become Dead, so a later Resume cannot bring back an Active state saved by a
    // pause.
    State = currentState = PlayerState::Dead;
    if (rigid2D) {
        rigid2D->SetVelocity({0.0f, 0.0f});
        rigid2D->SetAngularVelocity(0.0f);
        rigid2D->SetGravityScale(0.0f);
    }
    transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (EffectController::Instance() && ObjectPool::Instance()) {
        if (GameObject* pop =
                ObjectPool::Instance()->Spawn("ePop", &EffectController::Instance()->transform())) {
            pop->transform().SetPosition(transform().position());
            if (auto* burst = pop->GetComponent<ParticleSystem>())
                burst->SetStartColor(Constants::ColorCode::TrapColor);
        }
        // The ball itself flies apart, in its own colours.
        Burst(bodyColor_);
        Burst(accentColor_);
    }
    if (UIController* ui = UIController::Instance()) ui->FlashDeath();
    // With squash_ at 0 LateUpdate no longer touches the avatar, so its scale has to be put right
    // here as well.
    squash_ = 0.0f;
    if (avatar) avatar->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Vibrate();
}

// Uses the pool and the effect controller unchecked; the caller must have made sure both exist.
void PlayerController::Burst(Color color) {
    if (GameObject* burst = ObjectPool::Instance()->Spawn(
            "eBallBurst", &EffectController::Instance()->transform())) {
        burst->transform().SetPosition(transform().position());
        if (auto* particles = burst->GetComponent<ParticleSystem>())
            particles->SetStartColor(color);
    }
}

void PlayerController::Die(TrapGroup* t) {
    Destroy();
    if (StageManager) {
        // Reads canBeRevived before it is cleared below. During the tutorial a death always waits
        // for a revival instead of ending the game.
        if (canBeRevived || !GlobalManager::IsTutDone) {
            // Without a trap group the ball's own position serves as the revival point.
            const Vector2 revivePoint = t ? t->GetRevivePoint() : transform().position().XY();
            StageManager->PendDeath(revivePoint);
        } else {
            StageManager->EndGame();
        }
    }
    hopCount = swishCount = hitTop = hitBot = 0;
    ShowEffect(-1);
    isSwish = false;
    // Hop flips the side before using it, so the first hop of the next life goes toward positive
    // x.
    hopSide = -1;
    canBeRevived = false;
    if (RigCameraController* camera = RigCameraController::Instance()) camera->Shake();
    Play(sfxDie);
}

// The state and counters change at once, while the routine moves the ball after the end of the
// frame. The camera lets go first, so it is not following when the ball jumps to its origin.
void PlayerController::SelfReset(std::function<void()> callback) {
    canBeRevived = false;
    RevivedTimes = 0;
    if (RigCameraController* camera = RigCameraController::Instance()) camera->UnfollowTarget();
    StartRoutine("CoSelfReset", CoSelfReset(std::move(callback)));
    State = PlayerState::Wait;
    hopSide = -1;
    ShowEffect(-1);
}

// Takes the callback by value because the coroutine outlives the caller's frame. It shows the
// avatar again but leaves the collider to SetActive.
Routine PlayerController::CoSelfReset(std::function<void()> callback) {
    co_await WaitForEndOfFrame{};
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (avatar) avatar->SetEnabled(true);
    if (RigCameraController* camera = RigCameraController::Instance())
        camera->StopFollowing(transform().position(), std::move(callback));
    else if (callback)
        callback();
}

// ---- Contacts -------------------------------------------------------------------------------

void PlayerController::OnTriggerEnter2D(Collider2D& other) {
    if (State != PlayerState::Active) return;
    const std::string& tag = other.gameObject().tag();
    if (tag == Tag::BasketTop) {
        // From above, top then bottom sets both flags. From below, hitBot is already 1 and the top
        // trigger is ignored, so leaving it finds a sum of 1 and scores nothing.
        if (hitBot == 0) hitTop = 1;
    } else if (tag == Tag::BasketBot) {
        hitBot = 1;
    } else if (tag == Tag::InteractiveBlock) {
        TutorialCheck(other);
    } else if (tag == Tag::ReverseGravity) {
        PickUp(other, "ePop", true);
        if (StageManager) StageManager->ReverseGravity();
        Play(sfxItemGravity);
    } else if (tag == Tag::LuckySpin) {
        PickUp(other, "eStar", false);
        if (StageManager) StageManager->ShowLuckySpin();
        Play(sfxItem);
    } else if (tag == Tag::Star) {
        if (UIController* ui = UIController::Instance())
            ui->FlyStar(other.gameObject().transform().position());
        PickUp(other, "eStarTiny", false);
        if (DataController* data = DataController::Instance())
            data->Data.Star = Counter::Add(data->Data.Star, 1);
        if (UIController* ui = UIController::Instance()) ui->ShowStarsGain(1);
        Play(sfxStar);
    } else if (tag == Tag::Trap) {
        Die(other.gameObject().GetComponentInParent<TrapGroup>());
    }
}

// Has no state check, unlike the entry, so a flag is cleared even when the ball is no longer
// active. The pass counts on leaving the top trigger while still inside the bottom one.
void PlayerController::OnTriggerExit2D(Collider2D& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == Tag::BasketTop) {
        if (hitTop + hitBot == 2)
            Pass(other);
        else
            hitTop = 0;
    } else if (tag == Tag::BasketBot) {
        hitBot = 0;
    } else if (tag == Tag::TopBorder || tag == Tag::BottomBorder) {
        if (CameraController* camera = CameraController::Instance()) camera->UnPush();
    }
}

// Settles one hoop: effects and streak first, then the score, then whether the next death may be
// revived.
void PlayerController::Pass(Collider2D& topTrigger) {
    hitTop = hitBot = 0;
    if (GameObject* hoopObject = topTrigger.gameObject().parentObject())
        if (Basket* hoop = hoopObject->GetComponent<Basket>()) {
            // The streak is raised further down, hence the added 1; a plain pass sends 0.
            HoopFlash::Spawn(*hoop, isSwish ? swishCount + 1 : 0);
            hoop->Pop();
        }
    DataController* data = DataController::Instance();
    AssetController* catalogue = AssetController::Instance();
    if (isSwish) {
        if (!sfxScoreSwishes.empty()) {
            // Each swish in a row plays the next sound and the last one repeats: with three
            // sounds, the fourth swish has swishCount 3 and is held at index 2.
            const size_t k = std::min(static_cast<size_t>(swishCount), sfxScoreSwishes.size() - 1);
            Play(sfxScoreSwishes[k]);
        }
        // The first swish shows nothing, the second starts smoke, and from the third on fire
        // replaces it.
        const int n = ++swishCount;
        if (n == 1) {
            ShowEffect(-1);
        } else if (n == 2) {
            if (eSmoke) eSmoke->Play();
            Vibrate();
        } else {
            if (eFire) {
                // The fire grows with the streak: denser and bigger each swish, up to a blaze.
                const float k = static_cast<float>(std::min(n - 3, 6));
                // The third swish burns at a rate of 60 with sizes 0.18 to 0.26; from the ninth on
                // it stays at 180 with sizes 0.36 to 0.50.
                eFire->SetRateOverTime(60.0f + 20.0f * k);
                eFire->SetStartSize(0.18f + 0.03f * k, 0.26f + 0.04f * k);
                eFire->Play();
            }
            if (eSmoke) eSmoke->Stop();
            Vibrate();
        }
        if (data) {
            data->Stats.SwishCount = Counter::Add(data->Stats.SwishCount, 1);
            if (!data->Data.OwnsBall(AssetController::kSwishBall)) {
                // At least 50 rather than exactly, so a count already past the mark still unlocks
                // the ball.
                if (data->Stats.SwishCount >= 50) {
                    data->Data.BallIDs.push_back(AssetController::kSwishBall);
                    if (catalogue) catalogue->UnlockBall(AssetController::kSwishBall);
                    if (StageManager)
                        StageManager->UpdateListUnlockedBalls(AssetController::kSwishBall);
                } else if (catalogue) {
                    catalogue->UpdateBallUC(AssetController::kSwishBall, data->Stats.SwishCount);
                }
                data->SaveStats();
                data->SaveData();
            }
        }
    } else {
        swishCount = 0;
        ShowEffect(-1);
        Play(sfxScore);
    }
    // A plain pass has set swishCount to 0 by now. The second argument is true when the ball
    // hopped at most once since the last hoop, so hopCount is reset only afterwards.
    if (StageManager) StageManager->GainScore(swishCount, hopCount < 2);
    hopCount = 0;
    isSwish = true;
    // Passing a hoop earns the first revival. The second needs a score within 10 below the best:
    // with a best of 40, scores 30 to 40 qualify, while 29 and 41 do not. After two there are no
    // more.
    if (RevivedTimes == 0) {
        canBeRevived = true;
    } else if (RevivedTimes == 1 && StageManager && data) {
        const int score = StageManager->Score;
        const int best = data->Data.BestScore;
        canBeRevived = score <= best && score >= best - 10;
    } else {
        canBeRevived = false;
    }
}

void PlayerController::PickUp(Collider2D& item, const char* effect, bool white) {
    GameObject& itemObject = item.gameObject();
    const Vector3 at = itemObject.transform().position();
    // Comes before the effect checks, so an item disappears even when no burst can be shown.
    itemObject.SetActive(false);
    if (!EffectController::Instance() || !ObjectPool::Instance()) return;
    if (GameObject* burst =
            ObjectPool::Instance()->Spawn(effect, &EffectController::Instance()->transform())) {
        burst->transform().SetPosition(at);
        if (white)
            if (auto* particles = burst->GetComponent<ParticleSystem>())
                particles->SetStartColor(Color::White());
    }
}

// Ends the segment's tutorial when the ball meets one of its listed colliders, matched by instance
// ID; blocks reach this as triggers and as solid hits.
void PlayerController::TutorialCheck(Collider2D& collider) {
    TrapGroup* segment = collider.gameObject().GetComponentInParent<TrapGroup>();
    if (!segment || segment->TutColliders.empty()) return;
    const auto& ids = segment->TutColliderIDs;
    if (std::find(ids.begin(), ids.end(), collider.GetInstanceID()) != ids.end())
        segment->DisableTut();
}

void PlayerController::OnCollisionEnter2D(const Collision2D& collision) {
    Collider2D* other = collision.collider;
    if (!other) return;
    GameObject& object = other->gameObject();
    const std::string& tag = object.tag();
    // Runs before the tags are looked at, so any solid hit flattens the ball; a deadly one has it
    // cleared again by Destroy.
    Squash(collision.relativeVelocity.Magnitude());
    if (tag == Tag::BasketEdge) {
        isSwish = false;
        if (auto* rim = object.GetComponent<SpriteRenderer>()) {
            rim->SetColor(Color::Red());
            GraphicTweens::Color(*rim, Color::White(), 1.0f);
        }
        Play(sfxHitBasketEdge);
    } else if (tag == Tag::Trap || tag == Tag::Lock) {
        Die(object.GetComponentInParent<TrapGroup>());
    } else if (tag == Tag::Border) {
        if (rigid2D && collision.contactCount > 0) {
            const Vector2 normal = collision.contacts[0].normal;
            // Bounces from the speed before the hit and keeps 80 percent of it: (3, -1) against a
            // wall with normal (-1, 0) becomes (-2.4, -0.8).
            rigid2D->SetVelocity(Vector2::Reflect(oldVel.XY(), normal) * 0.8f);
        }
        Play(sfxHitPlatform);
    } else if (tag == Tag::NormalBlock || tag == Tag::InteractiveBlock) {
        // The object's name picks the sound, so renaming a chain changes what is heard. Chains
        // also skip the tutorial check.
        if (object.name().find("chain") != std::string::npos) {
            Play(sfxHitChain);
        } else {
            Play(sfxHitPlatform);
            if (tag == Tag::InteractiveBlock) TutorialCheck(*other);
        }
    }
}

}  // namespace hoopfall
