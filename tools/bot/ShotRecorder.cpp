/*
 * Turns requests into PNG files, with Frame as the clock that counts them down. One sequence and
 * one segment picture can be pending at a time, independently; requests made meanwhile are dropped
 * and use up no quota.
 */
#include "bot/ShotRecorder.h"

#include <cstdio>
#include <filesystem>

#include "app/GameApp.h"
#include "platform/Renderer.h"

namespace hoopfall::bot {

ShotRecorder::ShotRecorder(std::string folder, int every, int length, int perKind,
                           int segmentsPerBand)
    : folder_(std::move(folder)),
      every_(every),
      length_(length),
      perKind_(perKind),
      segmentsPerBand_(segmentsPerBand) {
    std::filesystem::create_directories(folder_);
}

void ShotRecorder::Start(const std::string& kind) {
    if (left_ > 0 || taken_[kind] >= perKind_) return;
    kind_ = kind + std::to_string(++taken_[kind]);
    left_ = length_;
    frame_ = 0;
}

void ShotRecorder::Segment(const std::string& band, int index, int delay) {
    // The "segment " prefix keeps band counts apart from sequence kinds in the shared map.
    if (segmentDue_ >= 0 || taken_["segment " + band] >= segmentsPerBand_) return;
    const int n = ++taken_["segment " + band];
    char name[96];
    std::snprintf(name, sizeof name, "segment_%s_%02d_TrapGroup%d", band.c_str(), n, index);
    segmentName_ = name;
    segmentDue_ = delay;
}

void ShotRecorder::Frame(GameApp& app) {
    // A delay of 2 saves on the third call and leaves -1, which means nothing is pending.
    if (segmentDue_ >= 0 && segmentDue_-- == 0) Save(app, segmentName_);
    if (left_ <= 0) return;
    // With the defaults this saves frames 0, 3, up to 33: 12 pictures.
    if (frame_ % every_ == 0) {
        char name[64];
        std::snprintf(name, sizeof name, "%s_f%02d", kind_.c_str(), frame_);
        Save(app, name);
    }
    ++frame_;
    --left_;
}

void ShotRecorder::Save(GameApp& app, const std::string& name) {
    app.renderer().DrawFrame();
    app.renderer().SaveScreenshot(folder_ + "/" + name + ".png");
}

}  // namespace hoopfall::bot
