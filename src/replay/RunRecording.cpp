/*
 * Encodes a recording as a magic string, one line of JSON, a binary frame stream and a fixed-size
 * trailer, and decodes it with each part checked. StreamWriter::Add compresses each frame against
 * the one before it, and StreamReader undoes that by keeping the same previous step, so the two
 * must change together. A time step is stored as a grid number only when that number gives the
 * same float back. Decode checks the trailer before it parses the header or the frames, and
 * returns a recording only when all of them pass.
 */
#include "replay/RunRecording.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace hoopfall {

namespace {

// Frame tags: a run of repeated frames (same time step, no input); a step that differs from the
// previous one by a few tenths of a millisecond (the window's measured steps, which the loop
// rounds to that grid), in the tag itself or, further off, in a number after it; or a step
// stored whole.
constexpr unsigned kRepeatMax = 0x7F;
constexpr unsigned kDeltaTag = 0x80;
constexpr unsigned kDeltaWithEvents = 0xA0;
constexpr unsigned kRawTag = 0xC0;
constexpr unsigned kRawWithEvents = 0xC1;
constexpr unsigned kFarDeltaTag = 0xC2;
constexpr unsigned kFarDeltaWithEvents = 0xC3;
// Shifts a step change into the tag's five low bits: -16 becomes 0 and 15 becomes 31.
constexpr int kDeltaBias = 16;
constexpr double kGrid = 10000.0;
constexpr std::size_t kTrailerBytes = 30;

float OnGrid(long long units) {
    return static_cast<float>(static_cast<double>(units) / kGrid);
}

/// The step's place on the grid, when it lies exactly on it.
std::optional<long long> GridUnits(float dt) {
    if (!std::isfinite(dt)) return std::nullopt;
    const long long units = std::llround(static_cast<double>(dt) * kGrid);
    // Converting back shows whether anything was lost: a step of 0.0167 gives 167 units and
    // returns the same float, while 1/60 also rounds to 167 but fails the comparison and has to be
    // stored whole.
    if (OnGrid(units) != dt) return std::nullopt;
    return units;
}

// Seven bits per byte, lowest first, with the high bit set on all but the last: 300 becomes AC 02.
// Zero still takes one byte.
void PutVarint(std::uint64_t v, std::string& out) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Interleaves signs so that small negative numbers stay short as varints: 0, -1, 1, -2 become 0,
// 1, 2, 3. The right shift spreads the sign bit over the whole word, which flips the other bits of
// a negative number.
std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

void PutFloat(float f, std::string& out) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    // Lowest byte first by shifting, so the file doesn't depend on the machine's byte order.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// The order and width of these fields must match StreamReader::Events, because nothing in the
// stream marks where an event ends. Add calls this only for frames that have events, and the
// reader refuses a count of zero.
void PutEvents(const std::vector<RunRecording::Event>& events, std::string& out) {
    using Kind = RunRecording::Event::Kind;
    PutVarint(events.size(), out);
    for (const RunRecording::Event& e : events) {
        out.push_back(static_cast<char>(e.kind));
        switch (e.kind) {
            case Kind::PointerDown:
            case Kind::PointerMove:
            case Kind::PointerUp:
                PutVarint(ZigZag(e.id), out);
                PutFloat(e.x, out);
                PutFloat(e.y, out);
                break;
            case Kind::Key:
                PutVarint(ZigZag(e.id), out);
                out.push_back(static_cast<char>(e.value ? 1 : 0));
                break;
            case Kind::Pause:
                out.push_back(static_cast<char>(e.value ? 1 : 0));
                break;
            case Kind::Resize:
                PutVarint(ZigZag(e.id), out);
                PutVarint(ZigZag(e.value), out);
                break;
            case Kind::Press:
                PutVarint(e.control.size(), out);
                out += e.control;
                break;
        }
    }
}

std::uint32_t Fnv1a(const std::string& bytes) {
    std::uint32_t h = 2166136261u;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

void PutHex(std::uint64_t v, int digits, std::string& out) {
    static const char* kDigits = "0123456789abcdef";
    for (int i = digits - 1; i >= 0; --i) out.push_back(kDigits[(v >> (4 * i)) & 0xF]);
}

/// Reads the frame stream, checking every length against what is left.
class StreamReader {
  public:
    explicit StreamReader(const std::string& bytes) : bytes_(bytes) {}

    bool Read(std::vector<RunRecording::Frame>& frames, std::string& error) {
        // The writer must begin from this same step, as the first tag may already be a repeat or a
        // change relative to it.
        float dt = 0.0f;
        while (at_ < bytes_.size()) {
            const unsigned tag = Byte();
            if (tag <= kRepeatMax) {
                // The tag is the number of frames minus one, so 0 adds one and 0x7F adds 128. The
                // limit is tested before the frames are added.
                if (frames.size() + tag + 1 > RunRecording::kMaxFrames)
                    return Fail(error, "too many frames");
                for (unsigned i = 0; i <= tag; ++i) frames.push_back({dt, {}});
                continue;
            }
            bool events = false;
            if ((tag & 0xE0) == kDeltaTag || (tag & 0xE0) == kDeltaWithEvents) {
                const auto units = GridUnits(dt);
                if (!units) return Fail(error, "a step change from a step off the grid");
                // Tag 0x93 has 19 in its low bits, so the change is 3 units: a step of 167 units
                // becomes 170.
                dt = OnGrid(*units + static_cast<int>(tag & 0x1F) - kDeltaBias);
                events = (tag & 0xE0) == kDeltaWithEvents;
            } else if (tag == kFarDeltaTag || tag == kFarDeltaWithEvents) {
                const auto units = GridUnits(dt);
                int delta = 0;
                if (!units || !Int(delta)) return Fail(error, "a damaged step change");
                dt = OnGrid(*units + delta);
                events = tag == kFarDeltaWithEvents;
            } else if (tag == kRawTag || tag == kRawWithEvents) {
                if (!Float(dt)) return Fail(error, "cut short in a time step");
                events = tag == kRawWithEvents;
            } else {
                return Fail(error, "an unknown frame tag");
            }
            // A raw float can be anything and a change can lead below zero, so each newly decoded
            // step is tested, whichever tag it came from.
            if (!std::isfinite(dt) || dt < 0.0f)
                return Fail(error, "a time step that is not a duration");
            if (frames.size() >= RunRecording::kMaxFrames) return Fail(error, "too many frames");
            RunRecording::Frame frame{dt, {}};
            if (events && !Events(frame.events, error)) return false;
            frames.push_back(std::move(frame));
        }
        return true;
    }

  private:
    bool Fail(std::string& error, const std::string& what) {
        error = "frame stream, byte " + std::to_string(at_) + ": " + what;
        return false;
    }
    // Past the end this gives 0x100, a value no real byte has. Callers that read on need no
    // separate end check, since their range tests turn it down.
    unsigned Byte() {
        return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : 0x100u;
    }
    bool Varint(std::uint64_t& v) {
        v = 0;
        // A 64-bit value needs at most ten bytes; a tenth that still asks for more ends in
        // failure.
        for (int shift = 0; shift < 64; shift += 7) {
            const unsigned b = Byte();
            if (b > 0xFF) return false;
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool Int(int& v) {
        std::uint64_t z = 0;
        if (!Varint(z)) return false;
        // Undoes ZigZag: 39 gives 19 ^ -1, which is -20.
        const std::int64_t s =
            static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
        if (s < INT32_MIN || s > INT32_MAX) return false;
        v = static_cast<int>(s);
        return true;
    }
    bool Float(float& f) {
        // at_ stays at or below the size, so this subtraction cannot wrap.
        if (bytes_.size() - at_ < 4) return false;
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        std::memcpy(&f, &bits, sizeof f);
        return true;
    }
    bool Events(std::vector<RunRecording::Event>& events, std::string& error) {
        using Kind = RunRecording::Event::Kind;
        std::uint64_t count = 0;
        if (!Varint(count) || count == 0 || count > RunRecording::kMaxEventsPerFrame)
            return Fail(error, "a frame with a wrong number of inputs");
        for (std::uint64_t i = 0; i < count; ++i) {
            RunRecording::Event e;
            const unsigned kind = Byte();
            if (kind > static_cast<unsigned>(Kind::Press)) return Fail(error, "an unknown input");
            e.kind = static_cast<Kind>(kind);
            bool ok = true;
            switch (e.kind) {
                case Kind::PointerDown:
                case Kind::PointerMove:
                case Kind::PointerUp:
                    ok = Int(e.id) && Float(e.x) && Float(e.y) && std::isfinite(e.x) &&
                         std::isfinite(e.y);
                    break;
                case Kind::Key:
                    ok = Int(e.id) && (e.value = static_cast<int>(Byte())) <= 1;
                    break;
                case Kind::Pause:
                    ok = (e.value = static_cast<int>(Byte())) <= 1;
                    break;
                case Kind::Resize:
                    ok = Int(e.id) && Int(e.value) && e.id > 0 && e.value > 0 && e.id <= 16384 &&
                         e.value <= 16384;
                    break;
                case Kind::Press: {
                    std::uint64_t length = 0;
                    // The length is compared with what is left before substr, which would quietly
                    // return less text while at_ moved past the end.
                    ok = Varint(length) && length <= RunRecording::kMaxControlName &&
                         length <= bytes_.size() - at_;
                    if (ok) {
                        e.control = bytes_.substr(at_, length);
                        at_ += length;
                    }
                    break;
                }
            }
            if (!ok) return Fail(error, "a damaged input");
            events.push_back(std::move(e));
        }
        return true;
    }

    const std::string& bytes_;
    std::size_t at_ = 0;
};

// Leaves value untouched and returns false when the key is absent or holds another JSON type;
// nothing is converted, so 1 is not taken for true.
template <class T>
bool Read(const nlohmann::json& header, const char* key, T& value) {
    const auto it = header.find(key);
    if (it == header.end()) return false;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
        value = it->get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
        value = it->get<bool>();
    } else {
        if (!it->is_number_integer()) return false;
        const auto v = it->get<std::int64_t>();
        // Compared in 64 bits before narrowing: for an unsigned 32-bit field, -1 is refused rather
        // than turned into 4294967295.
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            return false;
        value = static_cast<T>(v);
    }
    return true;
}

// Fills the launch and run details in place and stops at the first field that fails, so after
// false the recording may be half filled, and Decode drops it.
bool ReadLaunch(const nlohmann::json& h, RunRecording& r, std::string& error) {
    RunRecording::Launch& l = r.launch;
    const auto wrong = [&error](const std::string& what) {
        error = "header: " + what;
        return false;
    };
    if (!h.is_object()) return wrong("not an object");
    if (!Read(h, "build", l.build) || !Read(h, "content", l.content))
        return wrong("no build or content identity");
    if (!Read(h, "seed", l.seed)) return wrong("\"seed\" is not a 32-bit number");
    const auto screen = h.find("screen");
    if (screen == h.end() || !screen->is_array() || screen->size() != 2 ||
        !(*screen)[0].is_number_integer() || !(*screen)[1].is_number_integer())
        return wrong("\"screen\" is not [width, height]");
    l.screenWidth = (*screen)[0].get<int>();
    l.screenHeight = (*screen)[1].get<int>();
    if (l.screenWidth <= 0 || l.screenHeight <= 0 || l.screenWidth > 16384 ||
        l.screenHeight > 16384)
        return wrong("\"screen\" is not a usable size");
    if (!Read(h, "headless", l.headless) || !Read(h, "ads", l.ads) ||
        !Read(h, "services", l.services) || !Read(h, "today", l.today))
        return wrong("no headless, ads, services or today");
    const auto sets = h.find("sets");
    if (sets == h.end() || !sets->is_array()) return wrong("\"sets\" is not a list");
    for (const auto& pair : *sets) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            return wrong("\"sets\" holds something other than [field, value]");
        l.sets.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    const auto prefs = h.find("prefs");
    if (prefs == h.end() || !prefs->is_object()) return wrong("\"prefs\" is not an object");
    // nlohmann::json keeps object keys sorted, so the preferences come out in key order, whatever
    // order they were written in.
    for (const auto& [key, value] : prefs->items()) {
        if (value.is_string())
            l.prefs.emplace_back(key, value.get<std::string>());
        else if (value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
                 value.get<std::int64_t>() <= INT32_MAX)
            l.prefs.emplace_back(key, value.get<int>());
        else
            return wrong("\"prefs\" value of \"" + key + "\" is neither text nor a whole number");
    }
    if (!Read(h, "reason", r.reason) || !Read(h, "runStartFrame", r.runStartFrame) ||
        !Read(h, "runEndFrame", r.runEndFrame) || !Read(h, "score", r.score) ||
        !Read(h, "endState", r.endState))
        return wrong("no run details");
    return true;
}

}  // namespace

void RunRecording::StreamWriter::Add(const Frame& frame, std::string& out) {
    // Compared by bits, so 0.0 and -0.0 don't count as a repeat.
    if (frame.events.empty() && std::memcmp(&frame.dt, &previousDt_, sizeof(float)) == 0) {
        // An open repeat tag is counted up in place, so the stream is complete after each call.
        // 130 repeats give 0x7F for 128 frames, then 0x01 for two. The caller must pass the same
        // string each time and append to it only through this writer, or repeatAt_ points at a
        // foreign byte.
        if (repeatAt_ != std::string::npos && repeatAt_ < out.size() &&
            static_cast<unsigned char>(out[repeatAt_]) < kRepeatMax) {
            out[repeatAt_] = static_cast<char>(out[repeatAt_] + 1);
        } else {
            repeatAt_ = out.size();
            out.push_back(0);
        }
        return;
    }
    repeatAt_ = std::string::npos;
    const bool events = !frame.events.empty();
    const auto previous = GridUnits(previousDt_);
    const auto next = GridUnits(frame.dt);
    // From 167 to 170 units gives tag 0x93, or 0xB3 with events. From 167 to 333 the change of 166
    // doesn't fit five bits, so 0xC2 is followed by its ZigZag form, 332, as CC 02.
    if (previous && next && *next - *previous >= -kDeltaBias && *next - *previous < kDeltaBias) {
        const unsigned tag = (events ? kDeltaWithEvents : kDeltaTag) |
                             static_cast<unsigned>(*next - *previous + kDeltaBias);
        out.push_back(static_cast<char>(tag));
    } else if (previous && next) {
        out.push_back(static_cast<char>(events ? kFarDeltaWithEvents : kFarDeltaTag));
        PutVarint(ZigZag(*next - *previous), out);
    } else {
        out.push_back(static_cast<char>(events ? kRawWithEvents : kRawTag));
        PutFloat(frame.dt, out);
    }
    previousDt_ = frame.dt;
    if (events) PutEvents(frame.events, out);
}

nlohmann::ordered_json RunRecording::HeaderJson() const {
    nlohmann::ordered_json h;
    h["build"] = launch.build;
    h["content"] = launch.content;
    h["seed"] = launch.seed;
    h["screen"] = {launch.screenWidth, launch.screenHeight};
    h["headless"] = launch.headless;
    h["ads"] = launch.ads;
    h["services"] = launch.services;
    h["today"] = launch.today;
    // Starts as an array so that an empty list is written as [] and not null, which ReadLaunch
    // would refuse; prefs below starts as an object for the same reason.
    h["sets"] = nlohmann::ordered_json::array();
    for (const auto& [field, value] : launch.sets) h["sets"].push_back({field, value});
    h["prefs"] = nlohmann::ordered_json::object();
    for (const auto& pref : launch.prefs)
        std::visit([&h, &key = pref.first](const auto& v) { h["prefs"][key] = v; }, pref.second);
    h["reason"] = reason;
    h["runStartFrame"] = runStartFrame;
    h["runEndFrame"] = runEndFrame;
    h["score"] = score;
    h["endState"] = endState;
    return h;
}

// Always 30 bytes, which Decode and the signal handler count on: END and a space, 16 hex digits of
// length, a space, 8 of hash and a newline.
std::string RunRecording::Trailer(const std::string& body) {
    std::string t = "END ";
    PutHex(body.size(), 16, t);
    t.push_back(' ');
    PutHex(Fnv1a(body), 8, t);
    t.push_back('\n');
    return t;
}

std::string RunRecording::EncodeWithStream(const std::string& stream) const {
    // Saved strings may hold anything; the header must stay one valid line.
    std::string out = kMagic;
    // Escapes keep line breaks inside strings off the line itself, and the replace handler swaps
    // invalid UTF-8 for a substitute character where the default would throw.
    out += HeaderJson().dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
    out.push_back('\n');
    out += stream;
    out += Trailer(stream);
    return out;
}

std::string RunRecording::Encode() const {
    std::string stream;
    StreamWriter writer;
    for (const Frame& frame : frames) writer.Add(frame, stream);
    return EncodeWithStream(stream);
}

std::optional<RunRecording> RunRecording::Decode(const std::string& bytes, std::string& error) {
    const std::size_t magic = std::strlen(kMagic);
    if (bytes.compare(0, magic, kMagic) != 0) {
        error = "not a Hoopfall recording";
        return std::nullopt;
    }
    // The first newline after the magic ends the header; later ones may be ordinary stream bytes.
    const std::size_t lineEnd = bytes.find('\n', magic);
    if (lineEnd == std::string::npos || lineEnd - magic > kMaxHeaderBytes) {
        error = "the header is cut short or too long";
        return std::nullopt;
    }
    // Tested first because the unsigned subtraction in the next step would wrap on a shorter file.
    if (bytes.size() - lineEnd - 1 < kTrailerBytes) {
        error = "cut short: the end marker is missing";
        return std::nullopt;
    }
    const std::string body = bytes.substr(lineEnd + 1, bytes.size() - lineEnd - 1 - kTrailerBytes);
    // Rebuilding the trailer and comparing it whole tests marker, length and hash at once.
    if (bytes.compare(bytes.size() - kTrailerBytes, kTrailerBytes, Trailer(body)) != 0) {
        error = "damaged or cut short: the frames do not match their end marker";
        return std::nullopt;
    }
    const auto header =
        nlohmann::json::parse(bytes.begin() + static_cast<std::ptrdiff_t>(magic),
                              bytes.begin() + static_cast<std::ptrdiff_t>(lineEnd), nullptr, false);
    if (header.is_discarded()) {
        error = "header: not JSON";
        return std::nullopt;
    }
    RunRecording recording;
    if (!ReadLaunch(header, recording, error)) return std::nullopt;
    if (!StreamReader(body).Read(recording.frames, error)) return std::nullopt;
    return recording;
}

}  // namespace hoopfall
