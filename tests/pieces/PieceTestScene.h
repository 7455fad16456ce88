/*
 * Provides the small world the piece tests run in: an engine with physics, tweens and headless
 * audio added as systems, plus an object pool on the same scene. Tests create objects through it
 * and then advance time with RunUntil or Frames, which run whole engine frames. Gravity, the sound
 * switch and the time scale are global, so the constructor and destructor set them to known
 * values.
 */
#pragma once

#include <string>

#include "audio/SoundController.h"
#include "platform/AudioSource.h"
#include "platform/AudioSynth.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/TweenManager.h"
#include "stage/GlobalManager.h"

namespace hoopfall::testing {

/// A headless scene with physics, tweens, a pool and sound, stepped frame by frame.
struct PieceTestScene {
    // Comes first because the members below are built on its scene, and is destroyed last for the
    // same reason.
    platform::Engine engine;
    platform::Physics2D physics{engine.scene()};
    platform::TweenManager tweens{engine.scene()};
    platform::ObjectPool pool{engine.scene()};
    platform::AudioSystem audio{platform::AudioSystem::Backend::Headless};

    PieceTestScene() {
        engine.AddSystem(physics);
        engine.AddSystem(tweens);
        engine.AddSystem(audio);
        platform::Physics2D::SetGravity(platform::Physics2D::kDefaultGravity);
        // The flag is shared by the whole program, so it is set for each scene rather than relying
        // on what an earlier test left.
        GlobalManager::IsSoundOn = true;
    }
    // A test may have slowed or stopped time; the scale would otherwise carry over into the next
    // one.
    ~PieceTestScene() { platform::Time::SetTimeScale(1.0f); }

    // The position is local, so with a parent it is relative to that parent.
    platform::GameObject& Object(std::string name, platform::Vector3 position = {},
                                 platform::Transform* parent = nullptr) {
        platform::GameObject& o = engine.scene().CreateObject(std::move(name), parent);
        o.transform().SetLocalPosition(position);
        return o;
    }
    /// A sound controller with nine effect channels.
    SoundController& Sound() {
        platform::GameObject& o = Object("SoundController");
        // Inactive until the nine channels are assigned, so the controller does not come alive
        // with empty ones.
        o.SetActive(false);
        auto& sound = o.AddComponent<SoundController>();
        for (platform::AudioSource** c : {&sound.efxSource1, &sound.efxSource2, &sound.efxSource3,
                                          &sound.efxSource4, &sound.efxSource5, &sound.efxSource6,
                                          &sound.efxSource7, &sound.efxSource8, &sound.efxSource9})
            *c = &o.AddComponent<platform::AudioSource>();
        o.SetActive(true);
        return sound;
    }
    // Makes a plain 440 Hz tone; tests tell clips apart by name, and the length matters where a
    // clip has to run out.
    static std::shared_ptr<platform::AudioClip> Clip(const char* name, float seconds = 0.5f) {
        return platform::AudioSynth::Tone({.startHz = 440, .seconds = seconds}).ToClip(name);
    }

    /// Runs frames of `dt` real seconds until `seconds` of scaled time have passed since start.
    void RunUntil(double seconds, float dt = 0.01f) {
        while (platform::Time::time() + 1e-6 < seconds) engine.RunFrame(dt);
    }
    void Frames(int count, float dt = 0.01f) {
        for (int i = 0; i < count; ++i) engine.RunFrame(dt);
    }
};

}  // namespace hoopfall::testing
