/*
 * Centres a row's active children in two passes: the first fits and measures them, the second
 * places them from left to right. The left edge depends on the total width, so no part can be
 * placed until all are measured.
 */
#include "ui/UIRow.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Transform.h"

namespace hoopfall {

using namespace platform;

void UIRow::Arrange() {
    const Transform& row = transform();
    std::vector<RectTransform*> parts;
    std::vector<float> widths;
    float total = 0.0f;
    for (int i = 0; i < row.childCount(); ++i) {
        GameObject& child = row.GetChild(i).gameObject();
        RectTransform* rect = child.activeSelf() ? child.GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        const Text* text = fitText ? child.GetComponent<Text>() : nullptr;
        if (text)
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                            text->preferredWidth());
        const float width = rect->rect().width;
        total += (parts.empty() ? 0.0f : spacing) + width;
        parts.push_back(rect);
        widths.push_back(width);
    }
    // Each part's pivot goes where its share of the row puts it.
    float left = -total * 0.5f;
    // Widths 100 and 60 with spacing 20 total 180, so left starts at -90; centred pivots then land
    // at -40 and 60.
    for (size_t i = 0; i < parts.size(); ++i) {
        RectTransform& rect = *parts[i];
        const float x = left + widths[i] * rect.pivot().x;
        const Vector2 at = rect.anchoredPosition();
        // This runs every frame, so a part already in place is not written again.
        if (at.x != x) rect.SetAnchoredPosition({x, at.y});
        left += widths[i] + spacing;
    }
}

}  // namespace hoopfall
