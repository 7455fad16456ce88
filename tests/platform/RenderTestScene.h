#pragma once

#include <memory>

#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PixelCanvas.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

namespace hoopfall::platform::test {

/// A headless 90 × 160 frame through a camera at the origin showing 8 units above and below:
/// 10 pixels per world unit, world (0, 0) at pixel (45, 80).
struct RenderTestScene {
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;
    static constexpr float kOrthographicSize = 8.0f;

    Engine engine;
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(kWidth, kHeight);
    Camera* camera = nullptr;

    RenderTestScene() {
        engine.AddSystem(*renderer);
        GameObject& cameraObject = engine.scene().CreateObject("Camera");
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetOrthographicSize(kOrthographicSize);
        camera->SetBackgroundColor(Color::Black());
    }

    /// A sprite renderer on a new object at `position`.
    SpriteRenderer& AddSprite(std::shared_ptr<Sprite> sprite, Vector3 position,
                              Transform* parent = nullptr) {
        GameObject& o = engine.scene().CreateObject("Sprite", parent);
        o.transform().SetLocalPosition(position);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(std::move(sprite));
        return r;
    }

    void Frame() { engine.RunFrame(1.0f / 60.0f); }
};

/// A sprite of one flat colour, `pixels` square, 10 pixels per unit.
inline std::shared_ptr<Sprite> SolidSprite(Color color, int pixels = 10) {
    auto texture = std::make_shared<Texture>("Solid", pixels, pixels);
    PixelCanvas(*texture).Clear(color);
    return Sprite::FromTexture(texture, 10.0f);
}

inline bool Near(Color a, Color b, float tolerance = 2.0f / 255.0f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace hoopfall::platform::test
