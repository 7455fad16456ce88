/*
 * Turns a label into a texture of its lines and then into quads on a canvas mesh. Setters that
 * alter the glyph picture only set dirty_; PopulateMesh looks at that flag and at the last
 * rendered pixel size, calls Rasterize when either calls for it, and places the result in the
 * rect. Outline and shadow reuse the same texture as extra tinted quads, so changing them needs no
 * new raster. Sizes are measured in font pixels and divided by the canvas scale to get design
 * units.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/CanvasMesh.h"
#include "platform/Font.h"

namespace hoopfall::platform {

namespace {

// Calls `visit(line)` for each '\n'-separated line of `text`.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
    // Empty text still yields one empty line, and a trailing break yields a last empty one: "a\n"
    // visits "a" and then "".
    while (true) {
        size_t end = text.find('\n');
        visit(text.substr(0, end));
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

// Column and Row rely on the enum listing three columns per row: LowerCenter is 7, so its column
// is 7 % 3 = 1 and its row 7 / 3 = 2.
int Column(Text::Alignment a) {
    return static_cast<int>(a) % 3;
}
int Row(Text::Alignment a) {
    return static_cast<int>(a) / 3;
}

// The diagonals use 0.7071 per axis, so all eight copies lie about the same distance from the
// glyphs.
constexpr Vector2 kOutlineDirections[8] = {{1, 0},
                                           {-1, 0},
                                           {0, 1},
                                           {0, -1},
                                           {0.7071f, 0.7071f},
                                           {-0.7071f, 0.7071f},
                                           {0.7071f, -0.7071f},
                                           {-0.7071f, -0.7071f}};

}  // namespace

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    dirty_ = true;
}

void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
}

void Text::SetAlignment(Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    dirty_ = true;  // lines of different widths sit differently inside the texture
}

void Text::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    dirty_ = true;
}

void Text::SetOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = std::max(0.0f, width);
}

void Text::SetShadow(Color color, Vector2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
}

int Text::PixelSize(float pixelScale) const {
    // Size 32 at scale 1.5 gives 48 pixels; a tiny scale that rounds to 0 is raised to 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * pixelScale)));
}

float Text::CurrentPixelScale() const {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Callers divide by this value, so a canvas scale of zero or less is replaced by 1.
    return scale > 0.0f ? scale : 1.0f;
}

bool Text::Measure(int pixelSize, int& width, int& height) const {
    width = height = 0;
    const Font* font = Font::Get(bold_, pixelSize);
    if (!font) return false;
    int lines = 0;
    ForEachLine(text_, [&](std::string_view line) {
        width = std::max(width, font->MeasureWidth(line));
        ++lines;
    });
    // The last line takes the font's full height instead of a skip: three lines with skip 38 and
    // height 37 make 2 * 38 + 37 = 113.
    height = (lines - 1) * font->lineSkip() + font->height();
    return true;
}

float Text::preferredWidth() const {
    float scale = CurrentPixelScale();
    int width = 0, height = 0;
    // Measure counts empty text as one line, so the empty case is answered before it.
    if (text_.empty() || !Measure(PixelSize(scale), width, height)) return 0.0f;
    return static_cast<float>(width) / scale;
}

float Text::preferredHeight() const {
    float scale = CurrentPixelScale();
    int width = 0, height = 0;
    if (text_.empty() || !Measure(PixelSize(scale), width, height)) return 0.0f;
    return static_cast<float>(height) / scale;
}

void Text::Rasterize(int pixelSize) {
    // Cleared before the early return, so an empty label is not rasterized again on every draw.
    dirty_ = false;
    renderedPixelSize_ = pixelSize;
    int width = 0, height = 0;
    if (text_.empty() || !Measure(pixelSize, width, height) || width <= 0 || height <= 0) {
        texture_.reset();
        return;
    }
    const Font* font = Font::Get(bold_, pixelSize);
    if (texture_ && texture_->width() == width && texture_->height() == height) {
        // A texture of the same size is reused, so the previous glyphs have to be wiped first; a
        // new one starts zeroed.
        std::fill(texture_->mutablePixels().begin(), texture_->mutablePixels().end(), 0u);
    } else {
        texture_ = std::make_shared<Texture>("Text:" + gameObject().name(), width, height);
    }
    int y = 0;
    ForEachLine(text_, [&](std::string_view line) {
        int lineWidth = font->MeasureWidth(line);
        // Each line is aligned within the widest one: a 60 pixel line in a 100 pixel block starts
        // at 20 when centred.
        int x = Column(alignment_) == 0   ? 0
                : Column(alignment_) == 1 ? (width - lineWidth) / 2
                                          : width - lineWidth;
        font->DrawLine(line, *texture_, x, y);
        y += font->lineSkip();
    });
    // Writing through mutablePixels leaves the version alone; this raises it so that uploaded
    // copies count as stale.
    texture_->MarkChanged();
}

void Text::PopulateMesh(CanvasMesh& mesh, const Rect& rect, float pixelScale) {
    if (pixelScale <= 0.0f) return;
    int pixelSize = PixelSize(pixelScale);
    if (dirty_ || pixelSize != renderedPixelSize_) Rasterize(pixelSize);
    if (!texture_) return;

    // One texture pixel per screen pixel: the block's design size follows the real scale.
    float w = static_cast<float>(texture_->width()) / pixelScale;
    float h = static_cast<float>(texture_->height()) / pixelScale;
    float x = Column(alignment_) == 0   ? rect.x
              : Column(alignment_) == 1 ? rect.center().x - w * 0.5f
                                        : rect.xMax() - w;
    float top = Row(alignment_) == 0   ? rect.yMax()
                : Row(alignment_) == 1 ? rect.center().y + h * 0.5f
                                       : rect.y + h;
    Rect block{x, top - h, w, h};
    // Texture rows run top to bottom while y in the rect grows upwards, so v goes from 1 at the
    // bottom to 0 at the top.
    const Vector2 uvMin{0.0f, 1.0f}, uvMax{1.0f, 0.0f};
    auto offsetBlock = [&](Vector2 d) { return Rect{block.x + d.x, block.y + d.y, w, h}; };

    mesh.BeginBatch(texture_.get());
    if (shadowOffset_ != Vector2{} && shadowColor_.a > 0.0f) {
        // Multiplying the alphas lets the shadow fade with the text: 0.5 under a text alpha of 0.5
        // becomes 0.25.
        Color c = shadowColor_.WithAlpha(shadowColor_.a * color().a);
        mesh.AddQuad(offsetBlock(shadowOffset_), c, uvMin, uvMax);
    }
    if (outlineWidth_ > 0.0f && outlineColor_.a > 0.0f) {
        Color c = outlineColor_.WithAlpha(outlineColor_.a * color().a);
        for (Vector2 d : kOutlineDirections)
            mesh.AddQuad(offsetBlock(d * outlineWidth_), c, uvMin, uvMax);
    }
    // The glyph quad is added last, after its shadow and outline, and it alone supplies the snap
    // vertex.
    mesh.SetSnapVertex(mesh.AddQuad(block, color(), uvMin, uvMax));
}

}  // namespace hoopfall::platform
