#include "art/EffectArt.h"

#include <cmath>
#include <memory>

#include "app/GameScene.h"
#include "camera/RigCameraController.h"
#include "pieces/HoopFlash.h"
#include "platform/ArtCache.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/ObjectTemplate.h"
#include "platform/Paint.h"
#include "platform/ParticleSystem.h"
#include "platform/PixelCanvas.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"
#include "player/PlayerController.h"
#include "stage/Constants.h"
#include "stage/GlobalManager.h"
#include "stage/ParticleRecycler.h"
#include "stage/StageManager.h"
#include "stage/ThemeBlender.h"

namespace hoopfall {

using namespace platform;

namespace {

template <class Draw>
void Make(SpriteLibrary& library, const char* name, int width, int height, float pixelsPerUnit,
          Draw draw) {
    auto texture = std::make_shared<Texture>(name, width, height);
    ArtCache::Picture(*texture, {}, [&] {
        PixelCanvas canvas(*texture);
        draw(canvas);
        canvas.BleedEdgeColors();
    });
    library.Add(name, Sprite::FromTexture(texture, pixelsPerUnit));
}

/// Everything drawn on the stage camera sits this far in front of it, on the stage's plane.
constexpr float kStageDepth = 10.0f;

}  // namespace

void EffectArt::Draw(SpriteLibrary& library) {
    // A soft, lumpy puff: three overlapping glows, so the smoke does not read as plain dots.
    Make(library, "SmokePuff", 64, 64, 64.0f, [](PixelCanvas& c) {
        c.FillGlow(32, 34, 6, 26, Color(0.92f, 0.92f, 0.96f, 0.75f));
        c.FillGlow(22, 26, 3, 16, Color(1.0f, 1.0f, 1.0f, 0.45f));
        c.FillGlow(42, 28, 3, 14, Color(1.0f, 1.0f, 1.0f, 0.4f));
    });
    // A flame tongue: a white-hot core in an orange teardrop.
    Make(library, "FireSpark", 48, 64, 64.0f, [](PixelCanvas& c) {
        c.FillPolygon({{24, 2}, {38, 30}, {40, 44}, {32, 58}, {16, 58}, {8, 44}, {10, 30}},
                      Paint::Radial({24, 44}, 30, Color::FromBytes(255, 214, 90),
                                    Color::FromBytes(232, 84, 44, 0)));
        c.FillGlow(24, 44, 4, 12, Color(1.0f, 0.98f, 0.85f, 0.9f));
    });
    // A thin streak, bright in the middle and fading to both ends.
    Make(library, "WindStreak", 8, 96, 64.0f, [](PixelCanvas& c) {
        c.FillRoundedRect(
            2, 0, 4, 96, 2,
            Paint::Linear({4, 0}, {4, 48}, Color(1, 1, 1, 0), Color(0.85f, 0.95f, 1.0f, 0.9f)));
        c.FillRoundedRect(
            2, 48, 4, 48, 2,
            Paint::Linear({4, 48}, {4, 96}, Color(0.85f, 0.95f, 1.0f, 0.9f), Color(1, 1, 1, 0)));
    });
    // A little five-pointed star for the best-score burst.
    Make(library, "Confetti", 48, 48, 64.0f, [](PixelCanvas& c) {
        Vector2 points[10];
        for (int i = 0; i < 10; ++i) {
            const float angle = 3.14159265f * (0.5f + static_cast<float>(i) * 0.2f);
            const float radius = i % 2 == 0 ? 22.0f : 9.0f;
            points[i] = {24.0f + radius * std::cos(angle), 25.0f - radius * std::sin(angle)};
        }
        c.FillPolygon(points, Color::White());
    });
}

std::vector<EffectArt::Pooled> EffectArt::FeedbackEffects() {
    std::vector<Pooled> out;
    // A copy of the hoop over the one just passed: the back of the rim, the net that swings,
    // the front of the rim and the white flash over it, in the hoop's own drawing order.
    out.push_back({6, std::make_shared<ObjectTemplate>("eHoopFlash", [](GameObject& root) {
                       SpriteLibrary& library = SpriteLibrary::Global();
                       Scene& scene = root.scene();
                       auto part = [&](const char* name, const char* sprite, int order) {
                           GameObject& o = scene.CreateObject(name, &root.transform());
                           auto& r = o.AddComponent<SpriteRenderer>();
                           r.SetSprite(library.Get(sprite));
                           r.SetSortingOrder(order);
                           o.SetActive(true);
                           return &r;
                       };
                       auto& flash = root.AddComponent<HoopFlash>();
                       flash.back = part("Back", "HoopBack", 0);
                       flash.net = part("Net", "HoopNet", 25);
                       flash.front = part("Front", "HoopRimFront", 25);
                       flash.glow = part("Glow", "HoopGlow", 27);
                   })});
    // The ball's pieces: chunks thrown out fast, falling and fading.
    out.push_back({6, std::make_shared<ObjectTemplate>("eBallBurst", [](GameObject& root) {
                       auto& particles = root.AddComponent<ParticleSystem>();
                       particles.SetSprite(SpriteLibrary::Global().Get("BallShard"));
                       particles.SetLooping(false);
                       particles.SetDuration(0.9f);
                       particles.SetRateOverTime(0.0f);
                       particles.AddBurst(0.0f, 12);
                       particles.SetStartLifetime(0.5f, 0.85f);
                       particles.SetStartSpeed(1.6f, 3.6f);
                       particles.SetStartSize(0.07f, 0.14f);
                       particles.SetCircleShape(0.08f);
                       particles.SetGravityModifier(0.35f);
                       particles.SetColorOverLifetime(Color::White(), Color(1, 1, 1, 0));
                       particles.SetSizeOverLifetime(0.5f);
                       particles.SetSimulationSpace(ParticleSimulationSpace::World);
                       particles.SetSortingOrder(31);
                       root.AddComponent<ParticleRecycler>().e = &particles;
                   })});
    return out;
}

void EffectArt::Build(GameScene& game) {
    SpriteLibrary& library = SpriteLibrary::Global();
    if (!library.Get("SmokePuff")) Draw(library);

    if (PlayerController* ball = game.ball) {
        if (ball->eSmoke) ball->eSmoke->SetSprite(library.Get("SmokePuff"));
        if (ball->eFire) ball->eFire->SetSprite(library.Get("FireSpark"));
    }
    if (!game.stage || !game.stageCamera) return;
    Transform& camera = game.stageCamera->transform();
    const Vector2 screen = GlobalManager::ScreenSize;

    // Wind: streaks rushing up the whole view, the way everything falls while gravity is reversed.
    GameObject& windObject = game.scene.CreateObject("eGravityWind", &camera);
    windObject.SetActive(false);
    windObject.transform().SetLocalPosition({0.0f, -screen.y * 0.5f - 0.5f, kStageDepth});
    auto& wind = windObject.AddComponent<ParticleSystem>();
    wind.SetSprite(library.Get("WindStreak"));
    wind.SetPlayOnAwake(false);
    wind.SetLooping(true);
    wind.SetDuration(1.0f);
    wind.SetMaxParticles(120);
    wind.SetRateOverTime(38.0f);
    wind.SetBoxShape({screen.x, 0.1f}, 90.0f, 0.0f);
    wind.SetStartSpeed(7.0f, 11.0f);
    wind.SetStartLifetime(1.1f, 1.6f);
    wind.SetStartSize(0.6f, 1.3f);
    wind.SetStartColor(Color(0.8f, 0.93f, 1.0f, 0.5f));
    wind.SetColorOverLifetime(Color::White(), Color(1, 1, 1, 0));
    wind.SetSimulationSpace(ParticleSimulationSpace::Local);
    wind.SetSortingOrder(28);
    windObject.SetActive(true);
    game.stage->eGravityWind = &wind;

    // Best score: a fountain of stars in the hoop colours from the lower middle of the view.
    GameObject& burstObject = game.scene.CreateObject("eHighScore", &camera);
    burstObject.SetActive(false);
    burstObject.transform().SetLocalPosition({0.0f, -screen.y * 0.15f, kStageDepth});
    auto& burst = burstObject.AddComponent<ParticleSystem>();
    burst.SetSprite(library.Get("Confetti"));
    burst.SetPlayOnAwake(false);
    burst.SetLooping(false);
    burst.SetDuration(0.3f);
    burst.SetMaxParticles(90);
    burst.SetRateOverTime(0.0f);
    burst.AddBurst(0.0f, 45);
    burst.AddBurst(0.15f, 30);
    burst.SetConeShape(35.0f, 90.0f, 0.3f);
    burst.SetStartSpeed(4.0f, 8.0f);
    burst.SetStartLifetime(1.0f, 1.8f);
    burst.SetStartSize(0.15f, 0.32f);
    burst.SetStartColor(Constants::ColorCode::BasketColor);
    burst.SetColorOverLifetime(Color::White(), Color(1.0f, 0.85f, 0.3f, 0.0f));
    burst.SetGravityModifier(0.5f);
    burst.SetSimulationSpace(ParticleSimulationSpace::Local);
    burst.SetSortingOrder(45);
    burstObject.SetActive(true);
    game.stage->eHighScore = &burst;

    // The look of the shaft follows the difficulty, tinting the play backdrop the camera fades.
    auto& themes = game.stage->gameObject().AddComponent<ThemeBlender>();
    themes.stage = game.stage;
    if (game.rigCamera) themes.backdrop = game.rigCamera->staticBg;
}

}  // namespace hoopfall
