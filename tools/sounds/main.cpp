// hoopfall-sounds: renders every clip of the game to WAV and measures it, so levels, seams and
// spectra can be judged by ear and by number.
//
//   hoopfall-sounds [--out DIR]
//
// Writes DIR/<clip>.wav, DIR/overlap-<n>.wav (the worst overlaps as the mixer sums them),
// DIR/table.txt (also printed) and DIR/spectrograms.png.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FrequencyPlot.h"
#include "WavFile.h"
#include "art/GameSounds.h"
#include "platform/AudioClip.h"
#include "platform/Font.h"
#include "platform/LoudnessMeter.h"
#include "platform/MasterLimiter.h"
#include "platform/Texture.h"

using namespace hoopfall;
using platform::AudioClip;
using platform::LoudnessMeter;
using platform::MasterLimiter;
using tools::FrequencyPlot;
using tools::WavFile;

namespace {

constexpr int kRate = AudioClip::kSampleRate;

// Amplitude 1.0 gives 0 dB and 0.5 about -6.0; zero gets -120 so that silence prints as a number
// instead of minus infinity.
double Db(double v) {
    return v > 0.0 ? 20.0 * std::log10(v) : -120.0;
}

// The phone speaker: a 400 Hz two-pole high-pass (Butterworth).
std::vector<float> PhoneSpeaker(const std::vector<float>& in) {
    // The tangent pre-warps the corner so that it stays at 400 Hz after the bilinear transform,
    // and norm scales the coefficients so the one for the current output is 1. The three b values
    // sum to zero, which removes any constant offset.
    const double k = std::tan(M_PI * 400.0 / kRate), q = M_SQRT1_2;
    const double norm = 1.0 / (1.0 + k / q + k * k);
    const double b0 = norm, b1 = -2.0 * norm, b2 = norm;
    const double a1 = 2.0 * (k * k - 1.0) * norm, a2 = (1.0 - k / q + k * k) * norm;
    std::vector<float> out(in.size());
    double z1 = 0.0, z2 = 0.0;
    for (size_t i = 0; i < in.size(); ++i) {
        const double y = b0 * in[i] + z1;
        // z1 must be updated before z2, since it needs the z2 left by the previous sample. Both
        // start at zero, as if silence came before the clip.
        z1 = b1 * in[i] - a1 * y + z2;
        z2 = b2 * in[i] - a2 * y;
        out[i] = static_cast<float>(y);
    }
    return out;
}

struct Figures {
    // phoneLoss is the loudness before the filter minus the loudness after it, so a positive value
    // means the clip gets quieter.
    double seconds, peakDb, rmsDb, lufs, dc, phoneLoss;
    // Loops only: the step from the last sample to the first, and the largest step inside.
    double seamJump = -1.0, maxStep = -1.0;
};

// Gathers peak, sum, squares and largest step in one pass, then leaves loudness to the meter,
// which runs twice: on the clip as it is and on its PhoneSpeaker version.
Figures Measure(const AudioClip& clip, bool loop) {
    const std::vector<float>& s = clip.samples();
    Figures f{};
    f.seconds = clip.length();
    double peak = 0.0, sum = 0.0, square = 0.0, step = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(s[i])));
        sum += s[i];
        square += static_cast<double>(s[i]) * s[i];
        if (i > 0) step = std::max(step, static_cast<double>(std::abs(s[i] - s[i - 1])));
    }
    // An empty clip divides by 1 here, giving an offset of 0 and levels of -120 dB instead of NaN.
    const double n = std::max<double>(1.0, static_cast<double>(s.size()));
    f.peakDb = Db(peak);
    f.rmsDb = Db(std::sqrt(square / n));
    f.dc = sum / n;
    f.lufs = LoudnessMeter::Integrated(s, kRate);
    f.phoneLoss = f.lufs - LoudnessMeter::Integrated(PhoneSpeaker(s), kRate);
    // The seam is judged against the largest step within the clip: a jump well above it stands out
    // as a click when the loop wraps. The empty test protects front() and back().
    if (loop && !s.empty()) {
        f.seamJump = std::abs(s.front() - s.back());
        f.maxStep = step;
    }
    return f;
}

// The game's mixer output for clips started in the same instant at full volume: each channel at
// the channel gain, the 16-bit stereo sum saturating as SDL_mixer's does, then the limiter.
struct Overlap {
    std::string label;
    // Names looked up in GameSounds; MixDown dereferences the result at once, so they must exist
    // there.
    std::vector<std::string> clips;
};

// Returns one channel of the limited mix. It also reports, through the two references, how many
// frames reached full scale and the peak of the sum had it not saturated, both taken before the
// limiter.
std::vector<float> MixDown(const GameSounds& sounds, const Overlap& overlap, int& clipped,
                           double& sumPeak) {
    size_t frames = 0;
    for (const std::string& name : overlap.clips)
        frames = std::max(frames, sounds.Get(name)->samples().size());
    // Sized for the longest clip; shorter ones simply stop adding, which leaves silence from them
    // for the rest.
    std::vector<std::int16_t> mix(frames * 2, 0);
    std::vector<double> exact(frames, 0.0);
    // SDL_mixer volumes run from 0 to 128, so the gain is rounded to that scale and applied with
    // an integer division that drops the fraction.
    const int volume = static_cast<int>(std::lround(MasterLimiter::kChannelGain * 128.0f));
    for (const std::string& name : overlap.clips) {
        const std::vector<float>& s = sounds.Get(name)->samples();
        for (size_t i = 0; i < s.size(); ++i) {
            const int pcm =
                static_cast<int>(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f)) * volume /
                128;
            exact[i] += pcm / 32768.0;
            for (int c = 0; c < 2; ++c) {
                // Saturating after each addition makes the order of clips matter: 30000 + 10000
                // stops at 32767, and adding -10000 then gives 22767, where the exact sum is
                // 30000. That is why exact is kept beside it.
                const int sum = mix[2 * i + c] + pcm;
                mix[2 * i + c] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
            }
        }
    }
    clipped = 0;
    sumPeak = 0.0;
    for (double v : exact) sumPeak = std::max(sumPeak, std::abs(v));
    // This count has to come before the limiter, which rewrites mix in place. Both channels hold
    // the same values, so the left one is enough; a sample that lands exactly on full scale counts
    // as well.
    for (size_t i = 0; i < frames; ++i)
        if (mix[2 * i] == 32767 || mix[2 * i] == -32768) ++clipped;
    MasterLimiter limiter(kRate);
    limiter.Process(mix.data(), static_cast<int>(frames), 2);
    std::vector<float> out(frames);
    for (size_t i = 0; i < frames; ++i) out[i] = static_cast<float>(mix[2 * i]) / 32768.0f;
    return out;
}

bool SavePng(const platform::Texture& picture, const std::string& path) {
    // The surface borrows the texture's pixels without copying, so picture must outlive it, and
    // freeing the surface leaves them alone. SDL wants a non-const pointer, hence the cast. The
    // format has alpha in the top byte and red in the lowest, with 4 bytes per pixel in the pitch.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(picture.pixels().data()), picture.width(), picture.height(), 32,
        picture.width() * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace

// Runs in stages: measure and export the clips, mix the overlaps, print and save the table, then
// draw the montage. Returns 2 for bad arguments, 1 when the montage cannot be saved and 0 at the
// normal end.
int main(int argc, char** argv) {
    std::filesystem::path out = "sounds";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing --out without a directory fails this test and ends in the usage message, as
        // an unknown argument does.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: hoopfall-sounds [--out DIR]\n");
            return 2;
        }
    }
    std::filesystem::create_directories(out);
    const GameSounds sounds;

    std::string table;
    char line[256];
    std::snprintf(line, sizeof line, "%-18s %6s %7s %7s %7s %7s %8s %7s %8s %7s\n", "clip", "len s",
                  "peak", "RMS", "LUFS", "target", "DC", "phone", "seam", "maxstep");
    table += line;
    for (const auto& [name, clip] : sounds.all()) {
        const Figures f = Measure(*clip, sounds.isLoop(name));
        WavFile::Write((out / (name + ".wav")).string(), clip->samples(), kRate);
        // The dashes stay for clips without a seam figure; the columns are therefore printed as
        // text, not as numbers.
        char seam[32] = "-", step[32] = "-";
        if (f.seamJump >= 0.0) {
            std::snprintf(seam, sizeof seam, "%.4f", f.seamJump);
            std::snprintf(step, sizeof step, "%.4f", f.maxStep);
        }
        // phoneLoss is negated to show a change: -18 LUFS falling to -24 is a loss of 6 and prints
        // as -6.0.
        std::snprintf(line, sizeof line,
                      "%-18s %6.2f %7.1f %7.1f %7.1f %7.1f %8.4f %7.1f %8s %7s\n", name.c_str(),
                      f.seconds, f.peakDb, f.rmsDb, f.lufs, sounds.loudnessTarget(name), f.dc,
                      -f.phoneLoss, seam, step);
        table += line;
    }
    table +=
        "\npeak, RMS in dBFS; LUFS per BS.1770 (mono); phone: loudness change through a "
        "400 Hz high-pass, LU;\nseam: jump from the last sample to the first (loops), maxstep: "
        "largest step inside.\nsum: peak of the exact sum of the channels at the channel gain; "
        "peak: the output after the limiter;\nclipped: samples of the 16-bit sum at full "
        "scale.\n\n";

    const std::vector<Overlap> overlaps = {
        {"swish 7 + high score", {"sfxScoreSwish7", "sfxHighScore"}},
        {"rim + score + hop", {"sfxHitBasketEdge", "sfxScore", "sfxHop"}},
        {"die + rim + platform + hop", {"sfxDie", "sfxHitBasketEdge", "sfxHitPlatform", "sfxHop"}},
        {"nine at once",
         {"sfxScoreSwish7", "sfxHighScore", "sfxDie", "sfxHitBasketEdge", "sfxScore", "sfxHop",
          "sfxHitPlatform", "sfxItemGravity", "SfxLaserLoopRed"}},
    };
    std::snprintf(line, sizeof line, "%-28s %7s %7s %8s\n", "overlap (mixer output)", "sum", "peak",
                  "clipped");
    table += line;
    for (size_t i = 0; i < overlaps.size(); ++i) {
        int clipped = 0;
        double sumPeak = 0.0;
        const std::vector<float> mix = MixDown(sounds, overlaps[i], clipped, sumPeak);
        float peak = 0.0f;
        for (float s : mix) peak = std::max(peak, std::abs(s));
        WavFile::Write((out / ("overlap-" + std::to_string(i + 1) + ".wav")).string(), mix, kRate);
        // The sum may exceed 0 dB, as with 2.0 giving +6.0, while the peak comes from 16-bit
        // output and cannot.
        std::snprintf(line, sizeof line, "%-28s %7.1f %7.1f %8d\n", overlaps[i].label.c_str(),
                      Db(sumPeak), Db(peak), clipped);
        table += line;
    }
    std::fputs(table.c_str(), stdout);
    if (FILE* file = std::fopen((out / "table.txt").string().c_str(), "w")) {
        std::fputs(table.c_str(), file);
        std::fclose(file);
    }

    // The montage: one labelled panel per clip.
    constexpr int kColumns = 4, kPanelWidth = 300, kPanelHeight = 150, kLabel = 18;
    const int count = static_cast<int>(sounds.all().size());
    // Rounds up so that a partly filled last row gets its space: 10 clips need (10 + 3) / 4 = 3
    // rows.
    const int rows = (count + kColumns - 1) / kColumns;
    platform::Texture montage("spectrograms", kColumns * kPanelWidth,
                              rows * (kPanelHeight + kLabel));
    const platform::Font* font = platform::Font::Get(false, 13);
    int index = 0;
    for (const auto& [name, clip] : sounds.all()) {
        // Fills the grid row by row; index 5 lands in column 1 of row 1, at x = 300 and y = 168.
        const int x = (index % kColumns) * kPanelWidth,
                  y = (index / kColumns) * (kPanelHeight + kLabel);
        // The plot sits below the 18-pixel label strip and is inset by a pixel at each side, which
        // leaves a thin gap between panels.
        FrequencyPlot::Draw(clip->samples(), kRate, montage, x + 1, y + kLabel, kPanelWidth - 2,
                            kPanelHeight - 2);
        char label[96];
        std::snprintf(label, sizeof label, "%s  %.2f s", name.c_str(), clip->length());
        if (font) font->DrawLine(label, montage, x + 4, y + 1);
        ++index;
    }
    // The labels are drawn as coverage in alpha on a clear strip: show them light on dark.
    for (auto& p : montage.mutablePixels()) {
        const auto alpha = static_cast<std::uint8_t>(p >> 24);
        if (alpha == 255) continue;
        const auto level = static_cast<std::uint8_t>(24 + alpha * 210 / 255);
        p = platform::Texture::Pack(level, level, level, 255);
    }
    montage.MarkChanged();
    if (!SavePng(montage, (out / "spectrograms.png").string())) {
        std::fprintf(stderr, "cannot write %s\n", (out / "spectrograms.png").c_str());
        return 1;
    }
    platform::Font::ReleaseAll();
    return 0;
}
