/*
 * Turns each frame's time step and input into bytes appended to one in-memory stream, and wraps
 * that stream in a header and trailer whenever a file is due. Presses and pauses wait in a pending
 * frame until PreFrame merges them with the size, key and pointer changes it finds, and encodes
 * the result. The stream runs from the launch on and is not reset between runs, so a run's file
 * carries start and end frame numbers to mark its part. A fatal signal takes a separate path that
 * relies on strings prepared in the constructor.
 */
#include "replay/RunRecorder.h"

#include <charconv>
#include <cstdio>

#include "platform/DataFiles.h"
#include "platform/FatalSignal.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace hoopfall {

using namespace platform;

namespace {

constexpr std::size_t kReservedStream = 1u << 20;
constexpr const char* kRunPrefix = "run-";
constexpr const char* kSuffix = ".hfr";

std::string RunName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "run-%06d.hfr", index);
    return name;
}

// Names passed in start with kRunPrefix, whose four characters are skipped. run-000012.hfr gives
// 12; a name without a number right before the suffix, or with one too large for int, gives 0,
// which leaves nextRun_ at 1 or more.
int RunIndex(const std::string& name) {
    int index = 0;
    const char* first = name.data() + 4;
    const auto [end, ec] = std::from_chars(first, name.data() + name.size(), index);
    return ec == std::errc() && std::string(end) == kSuffix ? index : 0;
}

}  // namespace

RunRecorder::RunRecorder(RunRecording::Launch launch, const std::filesystem::path& dataFolder)
    : launch_(std::move(launch)), folder_(dataFolder / kFolder) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    stream_.reserve(kReservedStream);
    frame_.events.reserve(16);
    pending_.events.reserve(16);
    for (const std::string& name : DataFiles::List(folder_, kRunPrefix, kSuffix))
        nextRun_ = std::max(nextRun_, RunIndex(name) + 1);

    // The header for a signal is built now, while allocating is still allowed. Encoding an empty
    // stream yields header plus trailer, and cutting off the trailer, whose length is the same for
    // every stream, leaves just the part that goes before the frames.
    RunRecording header;
    header.launch = launch_;
    header.reason = "the game stopped on a fatal signal";
    signalHeader_ = header.EncodeWithStream("");
    signalHeader_.resize(signalHeader_.size() - RunRecording::Trailer("").size());
    signalPath_ = (folder_ / "crash.hfr").string();
    active_ = this;
    FatalSignal::Install(&RunRecorder::WriteOnSignal);
}

RunRecorder::~RunRecorder() {
    // A recorder made later takes over active_, so an older one must not remove the handler when
    // it goes.
    if (active_ == this) {
        FatalSignal::Uninstall();
        active_ = nullptr;
    }
}

void RunRecorder::RecordPress(const std::string& control) {
    RunRecording::Event e;
    e.kind = RunRecording::Event::Kind::Press;
    e.control = control;
    pending_.events.push_back(std::move(e));
}

void RunRecorder::RecordPause(bool paused) {
    RunRecording::Event e;
    e.kind = RunRecording::Event::Kind::Pause;
    e.value = paused ? 1 : 0;
    pending_.events.push_back(e);
}

void RunRecorder::PreFrame() {
    using Kind = RunRecording::Event::Kind;
    frame_.dt = Time::unscaledDeltaTime();
    frame_.events.clear();
    // Presses and focus changes came before this frame's pointers, as they reached the game.
    for (RunRecording::Event& e : pending_.events) frame_.events.push_back(std::move(e));
    pending_.events.clear();
    // The stored size starts at 0 by 0, so the first frame with a real screen records its size
    // even if it stays the same after that.
    if (Screen::width() != screenWidth_ || Screen::height() != screenHeight_) {
        screenWidth_ = Screen::width();
        screenHeight_ = Screen::height();
        RunRecording::Event e;
        e.kind = Kind::Resize;
        e.id = screenWidth_;
        e.value = screenHeight_;
        frame_.events.push_back(e);
    }
    // Keys are stored as changes: one held for 100 frames costs one event when it goes down and
    // one when it comes up.
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        const bool down = Input::GetKey(static_cast<KeyCode>(k));
        if (down == keys_[k]) continue;
        keys_[k] = down;
        RunRecording::Event e;
        e.kind = Kind::Key;
        e.id = static_cast<int>(k);
        e.value = down ? 1 : 0;
        frame_.events.push_back(e);
    }
    for (const PointerEvent& p : Input::pointerEvents()) {
        RunRecording::Event e;
        e.kind = p.kind == PointerEvent::Kind::Down ? Kind::PointerDown
                 : p.kind == PointerEvent::Kind::Up ? Kind::PointerUp
                                                    : Kind::PointerMove;
        e.id = p.pointerId;
        e.x = p.position.x;
        e.y = p.position.y;
        frame_.events.push_back(e);
    }
    writer_.Add(frame_, stream_);
    // From here until the next PreFrame the current frame's index is frameCount_ - 1, which the
    // run start and end rely on.
    ++frameCount_;
}

void RunRecorder::OnRunStarted() {
    runStartFrame_ = frameCount_ - 1;
}

std::string RunRecorder::Bytes(const std::string& reason, const std::string& endState,
                               int score) const {
    RunRecording header;
    header.launch = launch_;
    header.reason = reason;
    header.score = score;
    header.runStartFrame = runStartFrame_;
    header.runEndFrame = endState.empty() ? -1 : frameCount_ - 1;
    header.endState = endState;
    return header.EncodeWithStream(stream_);
}

void RunRecorder::OnRunEnded(int score, bool newBest, const std::string& endState) {
    const std::string bytes = Bytes("run", endState, score);
    std::string error;
    const std::filesystem::path file = folder_ / RunName(nextRun_);
    // The number advances only after a successful write, so after a failure the next run uses it
    // again.
    if (!DataFiles::WriteAtomically(file, bytes, error)) {
        Log::Warning("RunRecorder: " + error);
        return;
    }
    ++nextRun_;
    if (newBest && !DataFiles::WriteAtomically(folder_ / "best.hfr", bytes, error))
        Log::Warning("RunRecorder: " + error);
    const auto runs = DataFiles::List(folder_, kRunPrefix, kSuffix);
    // Drops entries from the front of the list until kKeptRuns remain: with 23 files, i takes 0, 1
    // and 2.
    for (std::size_t i = 0; i + kKeptRuns < runs.size(); ++i) DataFiles::Remove(folder_ / runs[i]);
}

std::string RunRecorder::WriteAfterFault(const std::string& reason) {
    std::string error;
    const std::filesystem::path file = folder_ / "crash.hfr";
    if (!DataFiles::WriteAtomically(file, Bytes(reason, "", 0), error)) {
        Log::Warning("RunRecorder: " + error);
        return {};
    }
    return file.string();
}

std::filesystem::path RunRecorder::lastRunFile() const {
    if (nextRun_ <= 1) return {};
    const std::filesystem::path file = folder_ / RunName(nextRun_ - 1);
    std::error_code ec;
    return std::filesystem::exists(file, ec) ? file : std::filesystem::path();
}

std::filesystem::path RunRecorder::bestRunFile() const {
    const std::filesystem::path file = folder_ / "best.hfr";
    std::error_code ec;
    return std::filesystem::exists(file, ec) ? file : std::filesystem::path();
}

// Writes the prepared header, the stream as it stands and a trailer built on the stack. The hash
// and layout must match RunRecording::Trailer byte for byte, or Decode refuses the file.
void RunRecorder::WriteOnSignal(int) {
    RunRecorder* r = active_;
    if (!r) return;
    // The trailer by hand: nothing here may allocate.
    std::uint32_t hash = 2166136261u;
    for (char c : r->stream_) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char trailer[30];
    const char* digits = "0123456789abcdef";
    const std::uint64_t size = r->stream_.size();
    trailer[0] = 'E', trailer[1] = 'N', trailer[2] = 'D', trailer[3] = ' ';
    // Sixteen hex digits, highest first: for a size of 26, i = 14 shifts by 4 and gives 1, and i =
    // 15 shifts by 0 and gives a.
    for (int i = 0; i < 16; ++i) trailer[4 + i] = digits[(size >> (4 * (15 - i))) & 0xF];
    trailer[20] = ' ';
    for (int i = 0; i < 8; ++i) trailer[21 + i] = digits[(hash >> (4 * (7 - i))) & 0xF];
    trailer[29] = '\n';
    if (!FatalSignal::WriteFile(r->signalPath_.c_str(),
                                {r->signalHeader_, r->stream_, std::string_view(trailer, 30)}))
        return;
    FatalSignal::WriteError(
        "hoopfall: the game stopped on a fatal signal; the recording of this "
        "launch is in ");
    FatalSignal::WriteError(r->signalPath_);
    FatalSignal::WriteError("\n");
}

}  // namespace hoopfall
