#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hoopfall::platform {
class AdsSdk;
class AttributionSdk;
class AttributionStart;
class PushMessaging;
class RemoteConfig;
class SocialSdk;
class Camera;
class Canvas;
class GameObject;
class ObjectTemplate;
class Scene;
struct Sprite;
}  // namespace hoopfall::platform

namespace hoopfall {

class AssetController;
class CameraController;
class DataController;
class EffectController;
class GlobalManager;
class ObjectPoolManager;
class PlayerController;
class RigCameraController;
class ServiceControl;
class ShowAds;
class SoundController;
class StageManager;
class TouchController;
class UIController;
class UIThemeCustomize;
class UIMission;
struct GameOptions;
class GameArt;
class GameSounds;

/// The game's scene, built in code: the managers in the order the game relies on at start-up
/// (catalogue, save data, camera fit, pools, stage, screens, services), the ball, the camera rig
/// and the play area. Holds the references the app and the tests look at.
class GameScene {
  public:
    /// Builds everything into `scene`. The screens find the pictures `UiArt` and `MetaArt` draw by
    /// name: `screenArtReady` (when given) returns once both are done, and is called only when
    /// the screens are next, so those pictures can still be drawn while the stage is built.
    /// Throws ContentError for a wrong content file.
    GameScene(platform::Scene& scene, const GameOptions& options, GameArt& art, GameSounds& sounds,
              const std::function<void()>& screenArtReady = {});

    platform::Scene& scene;
    AssetController* assets = nullptr;
    DataController* data = nullptr;
    GlobalManager* global = nullptr;
    platform::Camera* stageCamera = nullptr;
    SoundController* sound = nullptr;
    EffectController* effects = nullptr;
    ObjectPoolManager* pools = nullptr;
    RigCameraController* rigCamera = nullptr;
    CameraController* cameraController = nullptr;
    PlayerController* ball = nullptr;
    StageManager* stage = nullptr;
    UIController* ui = nullptr;
    platform::Canvas* canvas = nullptr;
    TouchController* playArea = nullptr;
    ShowAds* ads = nullptr;
    ServiceControl* services = nullptr;
    /// The ball shop.
    UIThemeCustomize* shop = nullptr;
    /// The screens' controls by name ("home.play"), for scripted presses.
    std::map<std::string, platform::GameObject*> controls;
    /// The mission screen, opened by the ball shop.
    UIMission* missionUI = nullptr;

    /// The outside services the scene starts; any may be absent.
    struct Services {
        platform::AdsSdk* ads = nullptr;
        platform::AttributionSdk* attribution = nullptr;
        platform::SocialSdk* social = nullptr;
        platform::RemoteConfig* remoteConfig = nullptr;
        platform::PushMessaging* messaging = nullptr;
        platform::AttributionStart* attributionStart = nullptr;
    };
    /// Starts the outside services: rewarded video and social first, then remote
    /// configuration, push messaging and attribution.
    void BuildServices(const Services& sdks);

    /// The world height of the stage camera on a 720 × 1280 screen: its visible width is the
    /// stage width there.
    static float DesignOrthographicSize(float stageWidth);

  private:
    void BuildCatalogue(GameArt& art);
    void BuildCamera(GameArt& art);
    void BuildSound(GameSounds& sounds);
    void BuildPools(GameArt& art);
    void BuildBall(GameArt& art, GameSounds& sounds);
    void BuildStage(GameSounds& sounds);
    void BuildScreens(GameArt& art, GameSounds& sounds);
    /// The side borders and the home backdrop the screens fade in, on the stage camera.
    void BuildScreenBorders(GameArt& art);
    void BuildSegments(GameSounds& sounds);
    void BuildItems();
    void BuildBorders();

    std::vector<std::shared_ptr<platform::ObjectTemplate>> templates_;
    std::vector<std::pair<std::string, std::string>> sets_;
    /// The balls of the four social missions, from the catalogue file.
    std::vector<int> socialBallIDs_;
    /// The shop's outline of each catalogue ball, made with its picture.
    std::vector<std::shared_ptr<platform::Sprite>> ballOutlines_;
};

}  // namespace hoopfall
