/*
 * Builds a fresh copy of the segment, lets it run briefly, adds a camera and one faint dot for
 * each path point to its scene, then draws a single frame and saves it. Without a headless
 * renderer it returns false before building anything; otherwise the result is that of the save.
 */
#include "levels/SegmentPicture.h"

#include "app/GameScene.h"
#include "art/GameArt.h"
#include "levels/SegmentWorld.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"

namespace hoopfall::levels {

using namespace platform;

bool DrawSegment(const ObjectTemplate& segment, bool mirrored, const std::vector<Vector2>& path,
                 const std::string& file) {
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(720, 1280);
    if (!renderer) return false;
    SegmentWorld world(segment, mirrored);
    // Far enough on that every piece stands where play finds it.
    for (int i = 0; i < 30; ++i) world.Step();
    // Halfway between the segment's origin at height 0 and its lowest point: a lowest point of -12
    // puts the camera at -6.
    const float centreY = world.lowest().y * 0.5f;
    GameObject& cameraObject = world.scene().CreateObject("Camera");
    cameraObject.transform().SetLocalPosition({0.0f, centreY, -10.0f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(GameScene::DesignOrthographicSize(6.3f));
    camera.SetBackgroundColor(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f, 1.0f));
    // Points are used as scene positions unchanged, so the path must come from the same
    // orientation as `mirrored`.
    for (Vector2 p : path) {
        GameObject& ghost = world.scene().CreateObject("Ghost");
        ghost.transform().SetLocalPosition({p.x, p.y, 0.0f});
        ghost.transform().SetLocalScale({0.14f, 0.14f, 1.0f});
        auto& picture = ghost.AddComponent<SpriteRenderer>();
        picture.SetSprite(SpriteLibrary::Global().Get("SoftDot"));
        picture.SetColor(Color(1.0f, 1.0f, 1.0f, 0.35f));
        picture.SetSortingOrder(40);
    }
    renderer->DrawFrame();
    return renderer->SaveScreenshot(file);
}

}  // namespace hoopfall::levels
