/*
 * Runs the game frame by frame from the command line's script and turns the outcome into an exit
 * status. Each Step feeds input, runs the engine, saves a frame shot if due and then advances the
 * counter, so all of them agree on the frame number.
 */
#include "headless/HeadlessDriver.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/GameApp.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"

namespace hoopfall {

using namespace platform;

void HeadlessDriver::PressScriptedControls() {
    for (const auto& [frame, name] : app_.options().presses)
        if (frame == frame_) app_.PressControl(name);
}

void HeadlessDriver::DeliverScriptedInput() {
    const GameOptions& options = app_.options();
    // A queued tap, a listed frame and the repeat interval merge into one flag, so a frame gets at
    // most one tap from here.
    bool tap = tapQueued_;
    tapQueued_ = false;
    for (int f : options.tapFrames) tap = tap || f == frame_;
    // Frame 0 is excluded because 0 is a multiple of everything: an interval of 30 taps at 30, 60
    // and so on.
    if (options.tapEvery > 0 && frame_ > 0 && frame_ % options.tapEvery == 0) tap = true;
    if (tap) {
        // A finger on the shaft, below the HUD and above the bottom edge.
        const Vector2 at{Screen::width() * 0.5f, Screen::height() * 0.62f};
        Input::PushPointer({PointerEvent::Kind::Down, 0, at});
        Input::PushPointer({PointerEvent::Kind::Up, 0, at});
    }
}

void HeadlessDriver::Step() {
    PressScriptedControls();
    DeliverScriptedInput();
    app_.engine().RunFrame(app_.options().dt);
    SaveFrameShot();
    ++frame_;
}

void HeadlessDriver::SaveFrameShot() {
    const GameOptions& o = app_.options();
    // A negative frameLast means no end. First 10 with every 5 saves frames 10, 15, 20.
    if (o.frameShots.empty() || frame_ < o.frameFirst ||
        (o.frameLast >= 0 && frame_ > o.frameLast) || (frame_ - o.frameFirst) % o.frameEvery != 0)
        return;
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", frame_);
    std::error_code ec;
    std::filesystem::create_directories(o.frameShots, ec);
    app_.renderer().DrawFrame();
    // A failed save does not stop the run; Run turns the flag into status 1.
    if (!app_.renderer().SaveScreenshot((std::filesystem::path(o.frameShots) / name).string()))
        shotFailed_ = true;
}

int HeadlessDriver::Run() {
    const GameOptions& options = app_.options();
    // A replay request ends the run early, before all frames are done.
    for (int i = 0; i < options.frames && app_.replayRequest().empty(); ++i) Step();
    int status = shotFailed_ ? 1 : 0;
    if (!options.screenshot.empty()) {
        app_.renderer().DrawFrame();
        if (!app_.renderer().SaveScreenshot(options.screenshot)) status = 1;
    }
    if (!options.dumpState.empty() && !WriteSnapshot()) status = 1;
    return status;
}

bool HeadlessDriver::WriteSnapshot() {
    const std::string& path = app_.options().dumpState;
    const std::string text = app_.Snapshot().dump(2);
    if (path == "-") {
        std::cout << text << "\n";
        return true;
    }
    std::ofstream out(path);
    out << text << "\n";
    if (out) return true;
    std::cerr << "hoopfall: cannot write " << path << "\n";
    return false;
}

}  // namespace hoopfall
