#pragma once

#include <string>
#include <string_view>

struct _TTF_Font;

namespace hoopfall::platform {

class Texture;

/// The game's typeface (DejaVu Sans, regular and bold) opened at one pixel size with SDL2_ttf.
///
/// Faces are opened on first use and kept for the rest of the run, one per style and size. A
/// font file that cannot be opened is logged once and yields no font: text then draws nothing.
class Font {
  public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The faces used unless SetFiles points elsewhere (Debian's fonts-dejavu-core).
    static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// The face at `pixelSize` (the em height in screen pixels), or nullptr when its file is
    /// missing.
    static const Font* Get(bool bold, int pixelSize);
    /// Points the regular and bold faces at other files (a packaged content folder); closes the
    /// faces opened so far.
    static void SetFiles(std::string regularPath, std::string boldPath);
    /// Closes every open face.
    static void ReleaseAll();

    /// The style and size this face was opened with.
    bool bold() const { return bold_; }
    int pixelSize() const { return pixelSize_; }
    /// Pixels from one baseline to the next.
    int lineSkip() const;
    /// Pixels from the top of the highest glyph to the bottom of the lowest.
    int height() const;
    /// The width in pixels of one line of UTF-8 text.
    int MeasureWidth(std::string_view line) const;
    /// Draws one line of UTF-8 text into `target` with its top left at (x, y): white, with the
    /// glyphs' coverage as alpha, kept where it is stronger than what is there already.
    void DrawLine(std::string_view line, Texture& target, int x, int y) const;

  private:
    Font(_TTF_Font* face, bool bold, int pixelSize)
        : face_(face), bold_(bold), pixelSize_(pixelSize) {}
    /// `line` as a terminated string in a reused buffer.
    static const char* Terminated(std::string_view line);

    _TTF_Font* face_;
    bool bold_;
    int pixelSize_;
};

}  // namespace hoopfall::platform
