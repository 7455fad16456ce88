/*
 * Maps between world units and screen pixels for a camera that registers itself in a shared list
 * while it exists. Both point conversions go through WorldToScreenMatrix, so one undoes the other.
 */
#include "platform/Camera.h"

#include <algorithm>

#include "platform/Screen.h"
#include "platform/Transform.h"

namespace hoopfall::platform {

Camera::Camera() {
    cameras_.push_back(this);
}

Camera::~Camera() {
    cameras_.erase(std::find(cameras_.begin(), cameras_.end(), this));
}

Camera* Camera::main() {
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

float Camera::pixelsPerUnit() const {
    return static_cast<float>(Screen::height()) / (2.0f * orthographicSize_);
}

Vector2 Camera::viewSize() const {
    float height = 2.0f * orthographicSize_;
    float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    return {height * aspect, height};
}

Affine2 Camera::WorldToScreenMatrix() const {
    float ppu = pixelsPerUnit();
    Vector3 centre = transform().position();
    // With a 720 × 1280 screen, size 5 and the camera at (1, 2), ppu is 128 and the offsets are
    // 232 and 896, so world (1, 2) lands on (360, 640), the centre.
    return {ppu,
            0.0f,
            0.0f,
            -ppu,
            static_cast<float>(Screen::width()) * 0.5f - centre.x * ppu,
            static_cast<float>(Screen::height()) * 0.5f + centre.y * ppu};
}

Vector2 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    return WorldToScreenMatrix().Apply(worldPoint.XY());
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screenPoint) const {
    return WorldToScreenMatrix().Inverse().Apply(screenPoint);
}

}  // namespace hoopfall::platform
