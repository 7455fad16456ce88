/*
 * Turns the argument strings into GameOptions and writes the help text. Parse hands the work to
 * ParseFlags, which walks the arguments once from left to right, stores values as it goes and
 * stops at the first bad one, so after a failure the options may be partly filled. A repeated
 * single-value flag keeps its last value, while lists such as presses and preferences grow. The
 * control names come from ScreenLoader both for checking --press and for the help, so the two
 * agree.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

#include "content/JsonReader.h"
#include "content/ScreenLoader.h"

namespace hoopfall {

namespace {

// Succeeds only if the whole text is one number that fits an int: "12" and "-3" pass, while "", "
// 12", "+12" and "12x" fail. For "12x" the 12 has already been written to out, so out means
// nothing after a failure.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Takes whatever strtof does, including exponents, "inf" and "nan", so the caller must check the
// range itself.
bool ParseFloat(const std::string& text, float& out) {
    // Without this test empty text would pass as 0: strtof would stop where it started, which is
    // also the end of the text.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// Appends to out, so a second --tap-frames adds to the first. "10,40,75" gives three numbers;
// "10,,40" fails on its empty item, with the 10 already added.
bool ParseIntList(const std::string& text, std::vector<int>& out) {
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        int value = 0;
        if (!ParseInt(item, value)) return false;
        out.push_back(value);
    }
    return !out.empty();
}

}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, GameOptions& options,
                        std::string& error) {
    if (ParseFlags(args, options, error)) return true;
    // The message quotes what the user typed, which may hold line breaks, while callers are
    // promised a single line.
    error = JsonReader::OneLine(error);
    return false;
}

// Each branch either stores its value and lets the loop go on, or sets the error and returns
// false. The form "return error = text, false" does both at once through the comma operator.
bool CommandLine::ParseFlags(const std::vector<std::string>& args, GameOptions& o,
                             std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves i onto the value, so the loop does not read it again as a flag. The next argument
        // is taken whatever it looks like: "--frames --headless" fails because "--headless" is no
        // number. The name flag still refers to the flag's own string afterwards.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a wrong flag later in the line is still reported as
            // an error.
            o.help = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--frames") {
            if (!value(v)) return false;
            if (!ParseInt(v, o.frames) || o.frames < 0)
                return error = "--frames wants a whole number of frames, not \"" + v + "\"", false;
        } else if (flag == "--dt") {
            if (!value(v)) return false;
            // Written as not greater than zero so that "nan", which ParseFloat accepts, is refused
            // too; a test for dt <= 0 would let it through. Exactly 1 is allowed.
            if (!ParseFloat(v, o.dt) || !(o.dt > 0.0f) || o.dt > 1.0f)
                return error = "--dt wants seconds per frame between 0 and 1, not \"" + v + "\"",
                       false;
        } else if (flag == "--tap-frames") {
            if (!value(v)) return false;
            if (!ParseIntList(v, o.tapFrames))
                return error = "--tap-frames wants frame numbers like 10,40,75, not \"" + v + "\"",
                       false;
        } else if (flag == "--tap-every") {
            if (!value(v)) return false;
            if (!ParseInt(v, o.tapEvery) || o.tapEvery <= 0)
                return error = "--tap-every wants a positive number of frames, not \"" + v + "\"",
                       false;
        } else if (flag == "--dump-state") {
            // An empty name is accepted here, unlike for --frame-shots; GameApp::RunReplayHeadless
            // takes it to mean that no dump is wanted.
            if (!value(o.dumpState)) return false;
        } else if (flag == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (flag == "--frame-shots") {
            if (!value(o.frameShots)) return false;
            if (o.frameShots.empty()) return error = "--frame-shots wants a folder", false;
        } else if (flag == "--frame-every") {
            if (!value(v)) return false;
            if (!ParseInt(v, o.frameEvery) || o.frameEvery <= 0)
                return error = "--frame-every wants a positive number of frames, not \"" + v + "\"",
                       false;
        } else if (flag == "--frame-range") {
            if (!value(v)) return false;
            // The search starts at the second character so that a leading minus stays with the
            // first number: "-5-10" splits into -5 and 10 and is then refused as negative.
            const size_t dash = v.find('-', 1);
            int first = 0, last = 0;
            // Equal ends are fine, so 20-20 names a single frame. The range is stored only once
            // both ends have passed.
            if (dash == std::string::npos || !ParseInt(v.substr(0, dash), first) ||
                !ParseInt(v.substr(dash + 1), last) || first < 0 || last < first)
                return error = "--frame-range wants FIRST-LAST frame numbers like 20-40, not \"" +
                               v + "\"",
                       false;
            o.frameFirst = first;
            o.frameLast = last;
        } else if (flag == "--seed") {
            if (!value(v)) return false;
            // Read into a wider type than the seed's 32 bits, so that 4294967296 is seen and
            // refused rather than wrapping to 0 in the cast below.
            unsigned long long seed = 0;
            auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || ptr != v.data() + v.size() || seed > 0xFFFFFFFFull)
                return error =
                           "--seed wants a whole number from 0 to 4294967295, not \"" + v + "\"",
                       false;
            o.seed = static_cast<std::uint32_t>(seed);
        } else if (flag == "--screen") {
            if (!value(v)) return false;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            // Each side may be 16 to 8192 pixels, both included. A second x, as in "720x1280x2",
            // fails because the height must be a number to its end.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) ||
                !ParseInt(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                return error =
                           "--screen wants WIDTHxHEIGHT in pixels like 720x1280, not \"" + v + "\"",
                       false;
            o.screenWidth = w;
            o.screenHeight = h;
            // Kept apart from the size because GameApp::Start opens a window of its own default
            // size unless one was asked for, even if the numbers are the same.
            o.screenGiven = true;
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir)) return false;
            if (o.dataDir.empty()) return error = "--data-dir wants a folder", false;
        } else if (flag == "--pref") {
            if (!value(v)) return false;
            // Splits at the first equals sign, so the value may contain more of them; an empty key
            // is refused.
            const size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                return error =
                           "--pref wants KEY=VALUE (an integer, or a string in quotes), not \"" +
                           v + "\"",
                       false;
            std::string key = v.substr(0, eq), text = v.substr(eq + 1);
            int number = 0;
            // The length test keeps a lone quote mark from counting as both the opening and the
            // closing one. Quotes decide the type: 5 is stored as an integer and "5" as a string,
            // and GameApp::SetPref picks its setter by that.
            if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
                text.back() == text.front()) {
                o.prefs.emplace_back(key, text.substr(1, text.size() - 2));
            } else if (ParseInt(text, number)) {
                o.prefs.emplace_back(key, number);
            } else {
                return error = "--pref " + key +
                               ": the value must be an integer or a string in quotes, not \"" +
                               text + "\"",
                       false;
            }
        } else if (flag == "--set") {
            if (!value(v)) return false;
            const size_t eq = v.find('=');
            const size_t dot = v.find('.');
            // The first dot must come before the equals sign with text on both sides of it.
            // "StageManager.itemRate=100" has them at 12 and 21 and passes; in "itemRate=1.5" the
            // only dot belongs to the value, so it is refused.
            if (eq == std::string::npos || dot == std::string::npos || dot > eq || dot == 0 ||
                dot + 1 == eq)
                return error = "--set wants Component.field=VALUE, not \"" + v + "\"", false;
            o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (flag == "--press") {
            if (!value(v)) return false;
            const size_t colon = v.find(':');
            int frame = 0;
            if (colon == std::string::npos || !ParseInt(v.substr(0, colon), frame) || frame < 0)
                return error = "--press wants FRAME:CONTROL like 120:home.play, not \"" + v + "\"",
                       false;
            const std::string control = v.substr(colon + 1);
            // Built at the first --press and reused for later ones.
            static const std::vector<std::string> known = ScreenLoader::ControlNames();
            // Only the name is checked here. If the screens have no such control when its frame
            // comes, GameApp::PressControl logs a warning and presses nothing.
            if (!ScreenLoader::IsControlName(known, control))
                return error =
                           "--press: unknown control \"" + control + "\" (see --help for the list)",
                       false;
            o.presses.emplace_back(frame, control);
        } else if (flag == "--replay") {
            if (!value(o.replay)) return false;
            if (o.replay.empty()) return error = "--replay wants a recording file", false;
        } else if (flag == "--ads") {
            if (!value(o.ads)) return false;
            // Leaving the flag out keeps the text empty, and GameApp::AdsName then chooses
            // "reward" for headless runs and "interactive" for windowed ones.
            if (o.ads != "reward" && o.ads != "close" && o.ads != "none")
                return error = "--ads wants reward, close or none, not \"" + o.ads + "\"", false;
        } else if (flag == "--services") {
            if (!value(o.services)) return false;
            // GameApp::Start treats every word but "fail" and "throttle" as success, so a misspelt
            // one has to be caught here.
            if (o.services != "ok" && o.services != "fail" && o.services != "throttle")
                return error = "--services wants ok, fail or throttle, not \"" + o.services + "\"",
                       false;
        } else {
            // Bare words end up here as well, since no argument is accepted without a flag.
            error = "unknown flag \"" + flag + "\" (try --help)";
            return false;
        }
    }
    return true;
}

std::string CommandLine::HelpText() {
    std::ostringstream out;
    out << "Hoopfall: steer the falling ball through the hoops, one tap at a time.\n"
           "\n"
           "Usage: hoopfall [options]            open the game window\n"
           "       hoopfall --headless [options] run the game without a window and exit\n"
           "\n"
           "Options for both modes:\n"
           "  --help                 show this text\n"
           "  --seed N               seed of the game's random generator (same seed and taps, same "
           "run)\n"
           "  --screen WxH           screen size in pixels (default 720x1280; windowed: the window "
           "size)\n"
           "  --data-dir DIR         folder of the saved game (default $XDG_DATA_HOME/hoopfall or\n"
           "                         ~/.local/share/hoopfall; headless: a fresh temporary folder)\n"
           "  --pref KEY=VALUE       write a preference before the game loads (an integer, or a "
           "string\n"
           "                         in quotes: --pref LastLogin='\"2026-12-22 00:00:00\"'); "
           "repeatable\n"
           "  --set Component.field=VALUE\n"
           "                         override a tunable field of a scene manager, e.g.\n"
           "                         --set StageManager.itemRate=100; repeatable\n"
           "  --ads reward|close|none\n"
           "                         what the stand-in rewarded video does (windowed default: you "
           "decide)\n"
           "  --services ok|fail|throttle\n"
           "                         how the stand-in remote services answer (default ok)\n"
           "  --replay FILE.hfr      play a recorded run again (windowed: at its own pace, Space\n"
           "                         pauses, 1, 2 and 4 set the speed, Escape stops; headless: as\n"
           "                         fast as it goes, then says whether it ended as recorded)\n"
           "\n"
           "Headless options:\n"
           "  --frames N             frames to run (default 600); frames are counted from 0\n"
           "  --dt SECONDS           frame time (default 1/60)\n"
           "  --tap-frames F1,F2,... press the play area at the start of these frames\n"
           "  --tap-every N          press the play area every N frames\n"
           "  --press FRAME:CONTROL  press a named control at the start of that frame; repeatable\n"
           "  --dump-state FILE|-    write a JSON snapshot of the live state at the end\n"
           "  --screenshot FILE.png  save the last frame as a PNG picture\n"
           "  --frame-shots DIR      save frames as DIR/frame-NNNNN.png while they run (NNNNN is "
           "the\n"
           "                         frame number; the last one is what --screenshot saves)\n"
           "  --frame-every N        with --frame-shots: every Nth frame only (default 1)\n"
           "  --frame-range A-B      with --frame-shots: frames A to B only\n"
           "\n"
           "Controls for --press:\n";
    for (const std::string& name : ScreenLoader::ControlNames()) {
        out << "  " << name;
        // Pads the name to 23 columns: "shop.item.N" has 11 characters and gets 12 spaces. Names
        // of 23 or more get one space, because the unsigned subtraction would otherwise wrap to a
        // huge count.
        if (name.ends_with(".N"))
            out << std::string(name.size() < 23 ? 23 - name.size() : 1, ' ')
                << "(one per item: N counts from 0)";
        out << "\n";
    }
    out << "\nRuns are recorded in the data folder's replays/ folder: the newest 20 and the "
           "best.\n";
    // These codes are plain text here; GameApp::Fault and RunReplayHeadless return the 1
    // themselves, so a change there must be repeated in this text.
    out << "\nExit status: 0 on success, 2 for a wrong command line or an unusable recording, 1 "
           "for\n"
           "a content error or a replay that did not end as recorded.\n";
    return out.str();
}

}  // namespace hoopfall
