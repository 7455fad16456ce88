#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Graphic.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {

/// A text label in DejaVu Sans, rasterized with SDL2_ttf at the screen's real pixel size.
///
/// The glyphs are drawn once into a texture (white, tinted by the colour) and drawn again only
/// when the text, its size, style or alignment, or the canvas scale changes, so an unchanged
/// label costs nothing to keep on screen. Lines break at '\n'. An outline (copies around the
/// glyphs) or a drop shadow keeps it readable over the stage.
class Text : public Graphic {
  public:
    /// Where the block of lines sits in the rect.
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    /// The label, UTF-8; setting the same text again costs nothing.
    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    /// The em height in design pixels.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    /// Where the lines sit in the rect (MiddleCenter by default).
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);
    /// DejaVu Sans Bold instead of the regular face.
    bool bold() const { return bold_; }
    void SetBold(bool bold);

    /// The outline's colour (its alpha is multiplied by the text's).
    Color outlineColor() const { return outlineColor_; }
    /// Outline thickness in design pixels; 0 draws none.
    float outlineWidth() const { return outlineWidth_; }
    void SetOutline(Color color, float width);
    /// The shadow's colour (its alpha is multiplied by the text's).
    Color shadowColor() const { return shadowColor_; }
    /// Shadow offset in design pixels (y up); zero draws none.
    Vector2 shadowOffset() const { return shadowOffset_; }
    void SetShadow(Color color, Vector2 offset);

    /// The width of the widest line in design pixels, at the current canvas scale (0 without a
    /// font).
    float preferredWidth() const;
    /// The height of all lines in design pixels.
    float preferredHeight() const;
    /// The rasterized lines (alpha is glyph coverage); nullptr before the first draw or with no
    /// visible text.
    const Texture* texture() const { return texture_.get(); }

    /// Rasterizes when needed, then adds the shadow, outline and glyph quads.
    void PopulateMesh(CanvasMesh& mesh, const Rect& rect, float pixelScale) override;

  private:
    int PixelSize(float pixelScale) const;
    float CurrentPixelScale() const;
    /// Measures the block of lines at `pixelSize`; false without a font.
    bool Measure(int pixelSize, int& width, int& height) const;
    void Rasterize(int pixelSize);

    std::string text_;
    int fontSize_ = 32;
    Alignment alignment_ = Alignment::MiddleCenter;
    bool bold_ = false;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0.0f;
    Color shadowColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 shadowOffset_{};

    std::shared_ptr<Texture> texture_;
    int renderedPixelSize_ = 0;
    bool dirty_ = true;
};

}  // namespace hoopfall::platform
