#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace hoopfall {

/// One launch of the game as it was played: what it started with (build, content, seed, screen,
/// the save as it was, the day) and every frame's time step and input, up to the end of a run.
/// The game is deterministic, so the same build and content play it again exactly.
///
/// On disk: a line "HOOPFALL-REPLAY 1", the launch as one line of JSON, the frames as a compact
/// byte stream (most frames take one byte), and a trailer with the stream's length and checksum.
struct RunRecording {
    /// One input of a frame, in the order it reached the game.
    struct Event {
        enum class Kind : std::uint8_t {
            PointerDown,
            PointerMove,
            PointerUp,
            Key,     ///< `id` is the key code, `value` 1 when pressed, 0 when released
            Pause,   ///< the window lost (`value` 1) or regained (0) focus
            Resize,  ///< the screen became `id` × `value` pixels
            Press,   ///< a named control pressed as a tap would (headless `--press`)
        };
        Kind kind = Kind::PointerDown;
        int id = 0;
        int value = 0;
        float x = 0.0f;
        float y = 0.0f;
        std::string control;
        bool operator==(const Event&) const = default;
    };

    /// A frame: its time step and the inputs delivered at its start.
    struct Frame {
        float dt = 0.0f;
        std::vector<Event> events;
        bool operator==(const Frame&) const = default;
    };

    /// The launch: everything besides the frames that decides how the game plays.
    struct Launch {
        std::string build;
        std::string content;
        std::uint32_t seed = 0;
        int screenWidth = 0;
        int screenHeight = 0;
        bool headless = false;
        std::string ads;
        std::string services;
        /// The day the game believed it was ("YYYY-MM-DD 00:00:00").
        std::string today;
        std::vector<std::pair<std::string, std::string>> sets;
        /// The save as it was loaded.
        std::vector<std::pair<std::string, std::variant<int, std::string>>> prefs;
        bool operator==(const Launch&) const = default;
    };

    Launch launch;
    /// Why it was written: "run" at the end of a run, or what stopped the game.
    std::string reason = "run";
    /// The frame in which the recorded run started and the one in which it ended (-1: none).
    int runStartFrame = -1;
    int runEndFrame = -1;
    int score = 0;
    /// A hash of the game's state when the run ended; empty when it did not end.
    std::string endState;
    std::vector<Frame> frames;

    /// Writes frames as the compact stream a file holds; the recorder keeps one live, so the
    /// stream is ready to write at any moment.
    class StreamWriter {
      public:
        void Add(const Frame& frame, std::string& out);

      private:
        float previousDt_ = 0.0f;
        /// Where the last run of repeated frames is counted, while it can still grow.
        std::size_t repeatAt_ = std::string::npos;
    };

    /// The file's bytes.
    std::string Encode() const;
    /// The file's bytes for a stream of frames already encoded.
    std::string EncodeWithStream(const std::string& stream) const;
    /// The launch and run details as the file's JSON line.
    nlohmann::ordered_json HeaderJson() const;
    /// Reads a file's bytes; nothing, with `error` set to one line, when they are not a recording
    /// or are damaged or truncated.
    static std::optional<RunRecording> Decode(const std::string& bytes, std::string& error);
    /// The trailer that closes a stream of `body` bytes.
    static std::string Trailer(const std::string& body);

    static constexpr const char* kMagic = "HOOPFALL-REPLAY 1\n";
    /// Limits on what a file may hold, so a damaged one cannot exhaust memory.
    static constexpr std::size_t kMaxHeaderBytes = 1u << 20;
    static constexpr std::size_t kMaxFrames = 60u * 60u * 60u * 24u;
    static constexpr std::size_t kMaxEventsPerFrame = 256;
    static constexpr std::size_t kMaxControlName = 128;
};

}  // namespace hoopfall
