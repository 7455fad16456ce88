/*
 * Builds the playable scene in code: camera rig, sound, object pools, ball, stage, obstacles,
 * walls and screens. The constructor runs the build steps in a fixed order, since later steps use
 * pointers that earlier ones stored, such as the camera, the stage and the effects parent. Most
 * objects are created inactive, given their components and fields, and then activated, so that
 * waking code finds its references in place. Values come from the content files, with the command
 * line's overrides applied on top. Pooled recipes are also kept in `templates_`, and the outside
 * services are attached by a separate call after construction.
 */
#include "app/GameScene.h"

#include "app/GameOptions.h"
#include "art/EffectArt.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "art/MetaArt.h"
#include "audio/SoundController.h"
#include "camera/CameraController.h"
#include "camera/CameraShake.h"
#include "camera/RigCameraController.h"
#include "content/BallCatalogue.h"
#include "content/ComponentRegistry.h"
#include "content/GameSettings.h"
#include "content/JsonReader.h"
#include "content/SceneSettings.h"
#include "content/ScreenLoader.h"
#include "content/SegmentLoader.h"
#include "content/StageSettings.h"
#include "pieces/BgBlock.h"
#include "pieces/TargetFollower.h"
#include "platform/AudioSource.h"
#include "platform/BlurEffect.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/CameraFraming.h"
#include "platform/Canvas.h"
#include "platform/CircleCollider2D.h"
#include "platform/ContentFolder.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ObjectPool.h"
#include "platform/ObjectTemplate.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics2D.h"
#include "platform/RectTransform.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/TaskGroup.h"
#include "platform/VirtualCamera.h"
#include "player/PlayerController.h"
#include "player/SpinAnimation.h"
#include "progress/AssetController.h"
#include "progress/DataController.h"
#include "services/GlobalVariable.h"
#include "services/ServiceControl.h"
#include "services/ShowAds.h"
#include "stage/Constants.h"
#include "stage/EffectController.h"
#include "stage/GlobalManager.h"
#include "stage/ObjectPoolManager.h"
#include "stage/ParticleRecycler.h"
#include "stage/StageManager.h"
#include "stage/TouchController.h"
#include "stage/TrapGroupNames.h"
#include "ui/SaveFailedNotice.h"
#include "ui/ShopBallItem.h"
#include "ui/UIController.h"
#include "ui/UIThemeCustomize.h"

namespace hoopfall {

using namespace platform;

namespace {

/// An inactive object: its components wake when it is activated, after their fields are set.
GameObject& Prepare(Scene& scene, const char* name, Transform* parent = nullptr) {
    // The caller activates the object itself once the fields are filled in. Children made this way
    // need their own activation, because waking the parent does not set their flag.
    GameObject& object = scene.CreateObject(name, parent);
    object.SetActive(false);
    return object;
}

/// A burst effect that returns to the pool once it has played.
void BuildBurst(GameObject& root, std::shared_ptr<Sprite> dot, int count, float speed, float size,
                float life) {
    // With the continuous rate at zero, all the particles come from the single burst at time zero.
    // Speed, size and lifetime are upper limits, and the lower ends are fractions of them: "ePop"
    // with a life of 0.55 gives particles that last 0.33 to 0.55 seconds.
    auto& particles = root.AddComponent<ParticleSystem>();
    particles.SetSprite(std::move(dot));
    particles.SetLooping(false);
    // The 0.1 on top lets the effect outlast its longest-lived particle: a life of 0.55 gives a
    // duration of 0.65.
    particles.SetDuration(life + 0.1f);
    particles.SetRateOverTime(0.0f);
    particles.AddBurst(0.0f, count);
    particles.SetStartLifetime(life * 0.6f, life);
    particles.SetStartSpeed(speed * 0.5f, speed);
    particles.SetStartSize(size * 0.6f, size);
    particles.SetCircleShape(0.05f);
    particles.SetColorOverLifetime(Color::White(), Color(1, 1, 1, 0));
    particles.SetSizeOverLifetime(0.3f);
    // World space leaves particles already thrown where they are if the root moves.
    particles.SetSimulationSpace(ParticleSimulationSpace::World);
    particles.SetSortingOrder(30);
    auto& recycler = root.AddComponent<ParticleRecycler>();
    recycler.e = &particles;
}

}  // namespace

// Half the view height at which `stageWidth` exactly fills the width of a screen shaped like the
// fixed stage resolution. With a resolution of 720 by 1280, a width of 4.5 would give 4.5 * 1280 /
// 1440 = 4, a view 8 units high.
float GameScene::DesignOrthographicSize(float stageWidth) {
    return stageWidth * GlobalManager::FixedStageResolution.y /
           (2.0f * GlobalManager::FixedStageResolution.x);
}

// The order of the calls matters. The sound step creates the effects object that pooled bursts are
// parented to, the camera step creates the follower that the ball is handed to, and the stage must
// exist before its settings and segments are read. `screenArtReady` is called just before the
// screens, the last point at which pictures they look up by name can still be supplied.
// `BuildServices` is not part of this sequence.
GameScene::GameScene(Scene& s, const GameOptions& options, GameArt& art, GameSounds& sounds,
                     const std::function<void()>& screenArtReady)
    : scene(s), sets_(options.sets) {
    // Overrides and segment files name components through the registry.
    RegisterGameComponents();
    BuildCatalogue(art);
    GameObject& dataObject = Prepare(scene, "DataController");
    data = &dataObject.AddComponent<DataController>();
    dataObject.SetActive(true);
    BuildCamera(art);
    BuildSound(sounds);
    BuildPools(art);
    BuildBall(art, sounds);
    BuildStage(sounds);
    EffectArt::Build(*this);
    BuildSegments(sounds);
    BuildItems();
    BuildBorders();
    if (screenArtReady) screenArtReady();
    BuildScreens(art, sounds);
}

// Reads the ball list and fills the asset controller with one entry and one picture per ball, both
// in catalogue order, so an index means the same ball in each list. The controller is activated
// only after the pictures are in.
void GameScene::BuildCatalogue(GameArt& art) {
    const std::string file = "balls.json";
    BallCatalogue catalogue = BallCatalogue::Read(file, JsonReader::ReadContent(file));
    GameObject& object = Prepare(scene, "AssetController");
    assets = &object.AddComponent<AssetController>();
    // The ball pictures are drawn side by side; declared first, the pictures outlive the group,
    // which waits for its jobs.
    std::vector<std::shared_ptr<Sprite>> pictures(catalogue.balls.size());
    // Both lists get their full size before a job starts. The jobs hold references to their
    // elements, and a list that grew later could move them.
    ballOutlines_.assign(catalogue.balls.size(), nullptr);
    TaskGroup drawing;
    for (size_t i = 0; i < catalogue.balls.size(); ++i) {
        // Each job writes only the picture and outline at its own index, so the jobs need no lock
        // between them. The skin is taken by the same index, which requires the catalogue to hold
        // a skin for each ball.
        const BallData& ball = catalogue.balls[i];
        // The shop's outline of a locked ball is made from its picture in the same job.
        drawing.Run([&art, &picture = pictures[i], &outline = ballOutlines_[i], i,
                     &skin = catalogue.skins[i]] {
            picture = art.Ball("Ball" + std::to_string(i), skin);
            if (picture) outline = MetaArt::Silhouette(*picture);
        });
        // Appended on the calling thread, not in the job, which keeps the order independent of
        // which picture finishes first.
        assets->ListBallData.push_back(ball);
    }
    // The pictures may be read only after this wait; before it a slot can still be null or half
    // written.
    drawing.Wait();
    for (size_t i = 0; i < pictures.size(); ++i) {
        assets->ListBallData[i].AvatarSprite = pictures[i];
        assets->BallSprites.push_back(pictures[i]);
    }
    // Kept for `BuildScreens`, because the shop that needs these ids does not exist yet.
    socialBallIDs_ = catalogue.socialBallIDs;
    object.SetActive(true);
}

// Builds the camera, the global manager and the rig that drives the camera. The manager sits in
// the middle because it supplies the stage width for the view size, and its activation adjusts the
// camera before the rig copies the size.
void GameScene::BuildCamera(GameArt& art) {
    const GameSettings settings =
        GameSettings::Read("settings.json", JsonReader::ReadContent("settings.json"));
    GameObject& cameraObject = Prepare(scene, "StageCamera");
    // Ten units back from the play plane; children of the camera use a local z of 10 to land on z
    // = 0 again.
    cameraObject.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    stageCamera = &cameraObject.AddComponent<Camera>();
    stageCamera->SetBackgroundColor(Color(20 / 255.0f, 20 / 255.0f, 20 / 255.0f, 0.0f));
    auto& blur = cameraObject.AddComponent<BlurEffect>();
    blur.SetEnabled(false);
    cameraObject.SetActive(true);

    GameObject& globalObject = Prepare(scene, "GlobalManager");
    global = &globalObject.AddComponent<GlobalManager>();
    global->StageCamera = stageCamera;
    // Overrides go in before the next line reads `StageWidth`, so a changed width also changes the
    // view size.
    SceneSettings::Apply(sets_, "GlobalManager", *global);
    stageCamera->SetOrthographicSize(DesignOrthographicSize(global->StageWidth));
    global->storePageAddress = settings.storePageAddress;
    global->instagramAddress = settings.instagramAddress;
    global->twitterAddress = settings.twitterAddress;
    global->youtubeAddress = settings.youtubeAddress;
    global->facebookAddress = settings.facebookAddress;
    // Ids missing from the settings file keep the value already in `GlobalVariable`, since
    // `value_or` falls back to it.
    GlobalVariable::adsAppId = settings.adsAppId.value_or(GlobalVariable::adsAppId);
    GlobalVariable::rewardedvideo =
        settings.rewardedVideoAdUnit.value_or(GlobalVariable::rewardedvideo);
    GlobalVariable::attributionDevKey = settings.attributionDevKey;
    GlobalVariable::appId = settings.appId.value_or(GlobalVariable::appId);
    GlobalVariable::messagingTopic =
        settings.messagingTopic.value_or(GlobalVariable::messagingTopic);
    globalObject.SetActive(true);  // fits the camera to the screen

    // The rig: a virtual camera with the play framing, a shake, and the controller over both.
    GameObject& rigObject = Prepare(scene, "VirtualCamera");
    auto& rig = rigObject.AddComponent<VirtualCamera>();
    rig.outputCamera = stageCamera;
    // Read after the global manager has woken, so the rig starts from the fitted size and not from
    // the design size.
    rig.orthographicSize = stageCamera->orthographicSize();
    auto& framing = rigObject.AddComponent<CameraFraming>();
    framing.screenY = 0.35f;
    framing.deadZoneWidth = 1.0f;
    framing.deadZoneHeight = 0.3f;
    framing.softZoneWidth = 2.0f;
    framing.softZoneHeight = 0.42f;
    framing.xDamping = 0.0f;
    framing.yDamping = 0.5f;
    auto& shake = rigObject.AddComponent<CameraShake>();

    // Left inactive and fully transparent here; the rig controller gets the renderer through
    // `staticBg`. As a child of the camera it moves with the view.
    GameObject& backdrop = Prepare(scene, "StaticBg", &cameraObject.transform());
    backdrop.transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    auto& bg = backdrop.AddComponent<SpriteRenderer>();
    bg.SetSprite(art.Get("Backdrop"));
    bg.SetDrawMode(SpriteDrawMode::Sliced);
    // Each dimension is 0.2 larger than the view, which leaves a margin of 0.1 on each side.
    bg.SetSize({GlobalManager::ScreenSize.x + 0.2f, GlobalManager::ScreenSize.y + 0.2f});
    bg.SetSortingOrder(-100);
    bg.SetColor(Color(1, 1, 1, 0));

    GameObject& controllerObject = Prepare(scene, "RigCameraController");
    rigCamera = &controllerObject.AddComponent<RigCameraController>();
    rigCamera->camShake = &shake;
    rigCamera->blurEffect = &blur;
    rigCamera->staticBg = &bg;
    rigCamera->thisCamera = stageCamera;
    rigCamera->rig = &rig;
    controllerObject.SetActive(true);
    rigObject.SetActive(true);

    // The follower wakes without a target, which `BuildBall` sets once there is a ball.
    GameObject& followerObject = Prepare(scene, "CameraController");
    cameraController = &followerObject.AddComponent<CameraController>();
    followerObject.SetActive(true);
}

void GameScene::BuildSound(GameSounds& sounds) {
    GameObject& object = Prepare(scene, "SoundController");
    sound = &object.AddComponent<SoundController>();
    // The array holds the addresses of the nine channel fields, so one loop can create a source on
    // this object and store it in each. Music gets a tenth source of its own.
    AudioSource** channels[] = {&sound->efxSource1, &sound->efxSource2, &sound->efxSource3,
                                &sound->efxSource4, &sound->efxSource5, &sound->efxSource6,
                                &sound->efxSource7, &sound->efxSource8, &sound->efxSource9};
    for (AudioSource** channel : channels) *channel = &object.AddComponent<AudioSource>();
    sound->musicSource = &object.AddComponent<AudioSource>();
    sound->homeMusic = sounds.Get("musicHome");
    sound->playMusic = sounds.Get("musicPlay");
    sound->duckUnder = {sounds.Get("sfxHighScore"), sounds.Get("sfxSpinReward")};
    object.SetActive(true);

    // Besides holding the laser sounds, this object is the parent for pooled effects, so it has to
    // exist before `BuildPools` runs.
    GameObject& effectsObject = Prepare(scene, "EffectController");
    effects = &effectsObject.AddComponent<EffectController>();
    effects->SfxLaserStart = sounds.Get("SfxLaserStart");
    effects->SfxLaserLoop = sounds.Get("SfxLaserLoop");
    effects->SfxLaserLoopRed = sounds.Get("SfxLaserLoopRed");
    effectsObject.SetActive(true);
}

// Registers the effects with the pool manager and creates the pool of background blocks directly.
// A pool entry gives the number of copies, the recipe that builds one, and the parent for the
// copies.
void GameScene::BuildPools(GameArt& art) {
    auto dot = art.Get("SoftDot");
    // The inner builder captures by value, so a recipe still has its picture and numbers when it
    // is run after this method has returned.
    auto burst = [&](const char* name, int count, float speed, float size, float life) {
        auto recipe = std::make_shared<ObjectTemplate>(
            name, [=](GameObject& root) { BuildBurst(root, dot, count, speed, size, life); });
        templates_.push_back(recipe);
        return recipe;
    };
    GameObject& object = Prepare(scene, "ObjectPoolManager");
    pools = &object.AddComponent<ObjectPoolManager>();
    pools->lstPool.push_back({8, burst("ePop", 26, 2.4f, 0.22f, 0.55f), &effects->transform()});
    pools->lstPool.push_back({3, burst("eStar", 34, 2.8f, 0.2f, 0.8f), &effects->transform()});
    pools->lstPool.push_back(
        {4, burst("eStarTiny", 14, 1.6f, 0.14f, 0.45f), &effects->transform()});
    // These recipes bring their own pool size, unlike the three bursts above, whose sizes are
    // written out here.
    for (EffectArt::Pooled& effect : EffectArt::FeedbackEffects()) {
        templates_.push_back(effect.recipe);
        pools->lstPool.push_back({effect.size, effect.recipe, &effects->transform()});
    }
    object.SetActive(true);

    // The builder holds `art` by reference, so the art must live as long as copies can be built
    // from this recipe.
    auto bgBlock = std::make_shared<ObjectTemplate>("BgBlock", [&art](GameObject& root) {
        auto& renderer = root.AddComponent<SpriteRenderer>();
        renderer.SetSortingOrder(-50);
        renderer.SetColor(Color(1, 1, 1, 0.5f));
        auto& block = root.AddComponent<BgBlock>();
        block.avatar = &renderer;
        for (const char* name : {"BgBlock0", "BgBlock1", "BgBlock2", "BgBlock3"})
            if (auto sprite = art.Get(name)) block.avatarSprites.push_back(sprite);
        // Pictures that are not found are skipped above, so the plain white one keeps the list
        // from being empty when none of the four exists.
        if (block.avatarSprites.empty()) block.avatarSprites.push_back(art.Get("White"));
    });
    templates_.push_back(bgBlock);
    ObjectPool::Instance()->CreatePool(*bgBlock, 25);
}

// Assembles the ball as a body with a separate picture and two particle trails as children. It
// starts inert, with no gravity, its collider off and its scale at `minScale`.
void GameScene::BuildBall(GameArt& art, GameSounds& sounds) {
    GameObject& object = Prepare(scene, "Ball");
    object.SetTag(std::string(Constants::Tag::Player));
    ball = &object.AddComponent<PlayerController>();
    ball->rigid2D = &object.AddComponent<Rigidbody2D>();
    ball->rigid2D->SetGravityScale(0.0f);
    ball->col2D = &object.AddComponent<CircleCollider2D>();
    // The collider radius is half of the size the ball picture is drawn at, so the contact edge
    // matches the visible one.
    ball->col2D->SetRadius(GameArt::kBallWorldSize * 0.5f);
    ball->col2D->SetFriction(0.2f);
    ball->col2D->SetEnabled(false);
    object.transform().SetLocalScale({ball->minScale, ball->minScale, 1.0f});

    // The picture is a child of its own so that spinning it turns neither the body nor the trails,
    // which hang off the ball itself.
    GameObject& avatarObject = Prepare(scene, "Avatar", &object.transform());
    ball->avatar = &avatarObject.AddComponent<SpriteRenderer>();
    ball->avatar->SetSortingOrder(20);
    ball->spinner = &avatarObject.AddComponent<SpinAnimation>();
    ball->spinner->SetEnabled(false);
    avatarObject.SetActive(true);

    // Builds a looping trail that stays silent until played. World space leaves the particles
    // behind the moving ball, and order 15 draws them under the ball's 20. At 60 particles a
    // second living 0.35 seconds on average, about 21 are visible at once.
    auto trail = [&](const char* name, Color from, Color to, float size) {
        GameObject& trailObject = Prepare(scene, name, &object.transform());
        auto& particles = trailObject.AddComponent<ParticleSystem>();
        particles.SetSprite(art.Get("SoftDot"));
        particles.SetPlayOnAwake(false);
        particles.SetLooping(true);
        particles.SetRateOverTime(60.0f);
        particles.SetStartLifetime(0.25f, 0.45f);
        particles.SetStartSpeed(0.05f, 0.2f);
        particles.SetStartSize(size * 0.7f, size);
        particles.SetStartColor(from);
        particles.SetColorOverLifetime(Color::White(), to);
        particles.SetSizeOverLifetime(0.2f);
        particles.SetCircleShape(0.05f);
        particles.SetSimulationSpace(ParticleSimulationSpace::World);
        particles.SetSortingOrder(15);
        trailObject.SetActive(true);
        return &particles;
    };
    ball->eSmoke = trail("eSmoke", Color(0.85f, 0.85f, 0.9f, 0.8f), Color(1, 1, 1, 0), 0.22f);
    ball->eFire =
        trail("eFire", Color::FromBytes(255, 190, 60), Color(0.86f, 0.3f, 0.27f, 0), 0.26f);

    ball->sfxHop = sounds.Get("sfxHop");
    ball->sfxDie = sounds.Get("sfxDie");
    ball->sfxScore = sounds.Get("sfxScore");
    ball->sfxScoreSwishes = sounds.swishes();
    ball->sfxHitBasketEdge = sounds.Get("sfxHitBasketEdge");
    ball->sfxHitPlatform = sounds.Get("sfxHitPlatform");
    ball->sfxHitChain = sounds.Get("sfxHitChain");
    ball->sfxStar = sounds.Get("sfxStar");
    ball->sfxItem = sounds.Get("sfxItem");
    ball->sfxItemGravity = sounds.Get("sfxItemGravity");
    // Overrides come after the fields above and before activation, so the ball wakes with the
    // final values.
    SceneSettings::Apply(sets_, "PlayerController", *ball);
    object.SetActive(true);
    // Completes the follower made in `BuildCamera`.
    cameraController->target = ball;
}

// The stage hangs under a lock object whose transform it also receives. Only the command line's
// overrides are applied here; the values from the stage file follow in `BuildSegments`, after the
// stage has woken.
void GameScene::BuildStage(GameSounds& sounds) {
    GameObject& lockObject = Prepare(scene, "StageLock");
    GameObject& stageObject = Prepare(scene, "Stage", &lockObject.transform());
    stage = &stageObject.AddComponent<StageManager>();
    stage->stageLock = &lockObject.transform();
    stage->sfxHighScore = sounds.Get("sfxHighScore");
    stage->sfxReverseWind = sounds.Get("sfxReverseWind");
    SceneSettings::Apply(sets_, "StageManager", *stage);
    lockObject.SetActive(true);
    stageObject.SetActive(true);
}

void GameScene::BuildSegments(GameSounds& sounds) {
    // The stage's scene settings; the command line's overrides still win over the file.
    const std::string file = "stage.json";
    // The stage is passed in so that reading the file can fill its fields; what remains for this
    // method is the number of copies per segment.
    const StageSettings settings = StageSettings::Read(file, JsonReader::ReadContent(file), *stage);
    SceneSettings::Apply(sets_, "StageManager", *stage);

    // Every index the stage can draw must have a template before the first segment streams.
    std::vector<int> required;
    // Both ends of the range are included.
    for (int i = TrapGroupNames::kFirstIndex; i <= TrapGroupNames::kLastIndex; ++i)
        required.push_back(i);
    // Taken from the stage after the file and the overrides have been applied, so indexes set by
    // either are loaded too.
    required.insert(required.end(), stage->VideoTrapIndexes.begin(), stage->VideoTrapIndexes.end());
    SegmentLoader loader([](const std::string& name) { return SpriteLibrary::Global().Get(name); },
                         [&sounds](const std::string& name) { return sounds.Get(name); });
    for (std::shared_ptr<ObjectTemplate>& segment : loader.LoadAll(required)) {
        // The pool is created first, because the move on the next line leaves `segment` null.
        ObjectPool::Instance()->CreatePool(*segment, settings.segmentCopies);
        templates_.push_back(std::move(segment));
    }
}

// Creates the pools of pickups. The three kinds share one recipe body and differ in tag, trigger
// radius, pool size and spin, so a new pickup needs a row in this table and a picture of the same
// name.
void GameScene::BuildItems() {
    struct Item {
        const char* name;
        std::string_view tag;
        float radius;
        int pooled;
        bool spins;
    };
    // Segments keep a picked-up star or item until their next set-up, so the star pool is deep.
    for (Item item : {Item{"ItemReverse", Constants::Tag::ReverseGravity, 0.18f, 6, false},
                      Item{"ItemLuckySpin", Constants::Tag::LuckySpin, 0.18f, 6, true},
                      Item{"ItemStar", Constants::Tag::Star, 0.13f, 40, false}}) {
        // The row is captured by value, as the loop variable is gone by the time later copies are
        // built.
        auto recipe = std::make_shared<ObjectTemplate>(item.name, [item](GameObject& root) {
            root.SetTag(std::string(item.tag));
            auto& trigger = root.AddComponent<CircleCollider2D>();
            trigger.SetRadius(item.radius);
            // A trigger reports the touch without pushing the ball aside.
            trigger.SetTrigger(true);
            GameObject& avatar = root.scene().CreateObject("Avatar", &root.transform());
            auto& picture = avatar.AddComponent<SpriteRenderer>();
            picture.SetSprite(SpriteLibrary::Global().Get(item.name));
            picture.SetSortingOrder(12);
            // Only the picture turns, one full turn every 3 seconds (360 / 120); the trigger on
            // the root stays still.
            if (item.spins) avatar.AddComponent<SpinAnimation>().degreesPerSecond = -120.0f;
        });
        ObjectPool& pool = *ObjectPool::Instance();
        pool.CreatePool(*recipe, item.pooled);
        // Woken once and given back, so a copy taken in play for the first time builds nothing.
        std::vector<GameObject*> copies;
        // All copies are taken before one is returned. Recycling inside this loop would let the
        // pool hand out the same copy again and leave the others unwoken.
        for (int i = 0; i < item.pooled; ++i) copies.push_back(pool.Spawn(*recipe, nullptr));
        for (GameObject* copy : copies) pool.Recycle(*copy);
        templates_.push_back(std::move(recipe));
    }
}

// Builds the two side walls and the two edge zones under one object that follows the camera's
// height.
void GameScene::BuildBorders() {
    // The walls ride with the camera, taller than the view, so the shaft never ends at the side.
    constexpr float kInset = 0.1f;
    const float halfWidth = global->StageWidth * 0.5f;
    // Four units more than the view, so the walls reach 2 units past it at the top and at the
    // bottom.
    const float height = GlobalManager::ScreenSize.y + 4.0f;
    GameObject& borders = Prepare(scene, "Borders");
    auto& follower = borders.AddComponent<TargetFollower>();
    follower.target = &stageCamera->transform();
    // Following only vertically keeps the walls at the stage's edges when the camera moves
    // sideways.
    follower.followDirection = Direction::Vertical;
    for (float side : {-1.0f, 1.0f}) {
        // Local +x points out of the shaft on both sides; the screens draw the border pieces over
        // them.
        GameObject& wall =
            Prepare(scene, side < 0 ? "BorderLeft" : "BorderRight", &borders.transform());
        wall.SetTag(std::string(Constants::Tag::Border));
        wall.transform().SetLocalPosition({side * halfWidth, 0.0f, 0.0f});
        // A scale of -1 mirrors the left wall, so the box offset below serves both sides.
        wall.transform().SetLocalScale({side, 1.0f, 1.0f});
        auto& box = wall.AddComponent<BoxCollider2D>(Vector2{1.0f, height});
        // The box is 1 wide and centred at 0.4, so it spans -0.1 to 0.9 and its inner face stands
        // 0.1 inside the stage edge. With a stage 4.5 wide, the left wall sits at -2.25 and covers
        // x from -3.15 to -2.15.
        box.SetOffset({0.5f - kInset, 0.0f});
        box.SetFriction(0.0f);
        wall.SetActive(true);
    }
    // The zones at the top and bottom edge of the view; the ball leaving one ends a camera push.
    for (float side : {1.0f, -1.0f}) {
        GameObject& zone =
            Prepare(scene, side > 0 ? "TopBorder" : "BottomBorder", &borders.transform());
        zone.SetTag(
            std::string(side > 0 ? Constants::Tag::TopBorder : Constants::Tag::BottomBorder));
        zone.SetLayer(Physics2D::kIgnoreRaycastLayer);
        // Centred on the edge of the view, so half of the zone's 0.6 height lies inside the view
        // and half outside.
        zone.transform().SetLocalPosition({0.0f, side * GlobalManager::ScreenSize.y * 0.5f, 0.0f});
        auto& trigger = zone.AddComponent<BoxCollider2D>(Vector2{global->StageWidth, 0.6f});
        trigger.SetTrigger(true);
        zone.SetActive(true);
    }
    // Activated last, when both walls and both zones are complete.
    borders.SetActive(true);
}

// Hands the outside services to the two components that use them, before either wakes. It must run
// after the constructor, because the messaging topic it copies was set in `BuildCamera`.
void GameScene::BuildServices(const Services& sdks) {
    GameObject& object = Prepare(scene, "ShowAds");
    ads = &object.AddComponent<ShowAds>();
    ads->ads = sdks.ads;
    ads->attribution = sdks.attribution;
    ads->social = sdks.social;
    object.SetActive(true);

    const GameSettings settings =
        GameSettings::Read("settings.json", JsonReader::ReadContent("settings.json"));
    GlobalVariable::attributionCallbackObject =
        settings.attributionCallbackObject.value_or(GlobalVariable::attributionCallbackObject);
    GameObject& servicesObject = Prepare(scene, "ServiceControl");
    services = &servicesObject.AddComponent<ServiceControl>();
    services->remoteConfig = sdks.remoteConfig;
    services->messaging = sdks.messaging;
    services->attribution = sdks.attributionStart;
    services->topic = GlobalVariable::messagingTopic;
    // A default from the file replaces one already stored under the same key and leaves the other
    // keys alone.
    for (const auto& [key, value] : settings.remoteConfigDefaults) services->defaults[key] = value;
    servicesObject.SetActive(true);
}

// Builds the canvas, the touch area and the screens described by content, then connects them to
// the UI controller. Both root objects stay inactive until the end, so the screens wake fully
// wired.
void GameScene::BuildScreens(GameArt& art, GameSounds& sounds) {
    GameObject& uiObject = Prepare(scene, "UIController");
    ui = &uiObject.AddComponent<UIController>();
    ui->StageManager = stage;

    GameObject& canvasObject = Prepare(scene, "Canvas");
    canvas = &canvasObject.AddComponent<Canvas>();
    GameObject& playObject = Prepare(scene, "PlayArea", &canvasObject.transform());
    RectTransform& rect = RectTransform::Require(playObject);
    // Anchors at opposite corners with no extra size stretch the touch area over the whole canvas
    // at any screen size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& image = playObject.AddComponent<Image>();
    // Fully transparent, so the area covers the canvas without being seen.
    image.SetColor(Color(0, 0, 0, 0));
    playArea = &playObject.AddComponent<TouchController>();
    playObject.SetActive(true);

    // The screens from content, over the pictures drawn for them.
    BuildScreenBorders(art);
    ScreenLoader loader([](const std::string& name) { return SpriteLibrary::Global().Get(name); },
                        [&sounds](const std::string& name) { return sounds.Get(name); });
    // Fills the screen fields of `ui`, which is why the shop can be looked up only after this
    // call.
    loader.Build(canvasObject, *ui);
    // Gives null when the content has no such screen or it is of another type; the shop's set-up
    // below is then skipped.
    shop = dynamic_cast<UIThemeCustomize*>(ui->customizeThemeUI);
    if (shop) {
        shop->socialBallID = socialBallIDs_;
        missionUI = shop->missionUI;
    }
    controls = loader.BindControls(canvasObject, *ui);
    if (shop) {
        // A locked ball shows its own outline in the shop rather than a shared placeholder.
        for (size_t i = 0; i < shop->ballItems.size() && i < ballOutlines_.size(); ++i)
            if (ballOutlines_[i]) shop->ballItems[i]->unknownSprite = ballOutlines_[i];
    }
    // Escape (a phone's back button) closes the screen on top, or pauses the run.
    for (const char* name : {"spin.close", "unlock.close", "mission.close", "rate.decline",
                             "daily.close", "starshop.close", "settings.close", "shop.back",
                             "pause.resume", "gameover.home", "game.pause"})
        if (auto it = controls.find(name); it != controls.end())
            playArea->backControls.push_back(it->second);
    // Told once a session when saves fail, over every screen.
    SaveFailedNotice::Create(scene, *canvas);
    // The canvas is activated before the controller, so the screens are already active when the
    // controller wakes.
    canvasObject.SetActive(true);
    uiObject.SetActive(true);
}

// Adds the decorative side pieces and the home backdrop as children of the camera, and gives them
// to the UI controller. These are pictures only; the walls that stop the ball come from
// `BuildBorders`.
void GameScene::BuildScreenBorders(GameArt& art) {
    // Each side piece hangs off a pivot at the edge of the view; the left pivot is mirrored, so
    // the same local x of -0.1 brings both pieces just inside their edge.
    Transform& camera = stageCamera->transform();
    for (float side : {-1.0f, 1.0f}) {
        GameObject& pivot = scene.CreateObject(side < 0 ? "BorderLeft" : "BorderRight", &camera);
        pivot.transform().SetLocalPosition({side * global->StageWidth * 0.5f, 0.0f, 10.0f});
        pivot.transform().SetLocalScale({side, 1.0f, 1.0f});
        GameObject& piece = scene.CreateObject("Border", &pivot.transform());
        // Only the pivot is left active. The piece stays hidden, and its transform goes to
        // `ui->borders` for the controller to use.
        piece.SetActive(false);
        auto& renderer = piece.AddComponent<SpriteRenderer>();
        renderer.SetSprite(art.Get("UiBorder"));
        renderer.SetDrawMode(SpriteDrawMode::Sliced);
        renderer.SetSize({0.24f, GlobalManager::ScreenSize.y + 1.0f});
        // Drawn over the ball at 20 and the burst effects at 30.
        renderer.SetSortingOrder(40);
        ui->borders.push_back(&piece.transform());
    }
    GameObject& backdrop = scene.CreateObject("HomeBackdrop", &camera);
    backdrop.SetActive(false);
    backdrop.transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    auto& renderer = backdrop.AddComponent<SpriteRenderer>();
    renderer.SetSprite(art.Get("HomeBackdrop"));
    renderer.SetDrawMode(SpriteDrawMode::Sliced);
    renderer.SetSize({GlobalManager::ScreenSize.x + 0.2f, GlobalManager::ScreenSize.y + 0.2f});
    // Between the stage backdrop at -100 and the background blocks at -50. It starts inactive and
    // fully transparent, like the stage backdrop.
    renderer.SetSortingOrder(-90);
    renderer.SetColor(Color(1, 1, 1, 0));
    ui->staticBackground = &renderer;
}

}  // namespace hoopfall
