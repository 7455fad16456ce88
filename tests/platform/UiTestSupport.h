#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/ScreenPainter.h"

namespace hoopfall::platform::uitest {

/// One DrawGeometry call, copied.
struct DrawCall {
    const Texture* texture = nullptr;
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;

    /// The vertices the triangles use.
    std::vector<Vertex2D> Used() const {
        std::vector<Vertex2D> used;
        for (int i : indices) used.push_back(vertices[static_cast<size_t>(i)]);
        return used;
    }
    /// Covered screen area in square pixels.
    float Area() const {
        float area = 0.0f;
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            Vector2 a = vertices[static_cast<size_t>(indices[t])].position;
            Vector2 b = vertices[static_cast<size_t>(indices[t + 1])].position;
            Vector2 c = vertices[static_cast<size_t>(indices[t + 2])].position;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
    /// Screen bounds of the used vertices (x, y: top left).
    Rect Bounds() const {
        std::vector<Vertex2D> used = Used();
        Vector2 lo = used.front().position, hi = lo;
        for (const Vertex2D& v : used) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        return Rect::MinMax(lo, hi);
    }
};

/// A screen painter that records what the canvas draws.
class RecordingPainter : public ScreenPainter {
  public:
    std::vector<DrawCall> calls;
    /// "push x y w h" and "pop" entries, interleaved with "draw" for each call.
    std::vector<std::string> log;

    void DrawGeometry(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                      const int* indices, int indexCount) override {
        calls.push_back(
            {texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}});
        log.push_back("draw");
    }
    void PushClip(float x, float y, float width, float height) override {
        char line[96];
        std::snprintf(line, sizeof line, "push %g %g %g %g", x, y, width, height);
        log.push_back(line);
    }
    void PopClip() override { log.push_back("pop"); }
    int screenWidth() const override { return Screen::width(); }
    int screenHeight() const override { return Screen::height(); }
};

/// A headless engine with an event system and one canvas on a screen of the given size; the
/// screen size is put back afterwards.
struct UiScene {
    explicit UiScene(int width = 720, int height = 1280)
        : savedWidth(Screen::width()), savedHeight(Screen::height()) {
        Screen::SetSize(width, height);
        Input::Reset();
        engine.AddSystem(events);
        canvas = &engine.scene().CreateObject("Canvas").AddComponent<Canvas>();
    }
    ~UiScene() { Screen::SetSize(savedWidth, savedHeight); }

    /// An object under `parent` (the canvas when null) with the given layout.
    RectTransform& MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin,
                            Vector2 anchorMax, Vector2 position, Vector2 size,
                            Vector2 pivot = {0.5f, 0.5f}) {
        GameObject& o = engine.scene().CreateObject(name, parent ? parent : &canvas->transform());
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }
    /// A centred, fixed-size object with a plain image.
    Image& Box(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
        RectTransform& rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return rt.gameObject().AddComponent<Image>();
    }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }
    void Pointer(PointerEvent::Kind kind, Vector2 position, int id = 0) {
        Input::PushPointer({kind, id, position});
    }

    int savedWidth, savedHeight;
    Engine engine;
    EventSystem events{engine.scene()};
    Canvas* canvas = nullptr;
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace hoopfall::platform::uitest
