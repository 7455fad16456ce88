#pragma once

#include <vector>

#include "platform/Affine2.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

namespace hoopfall::platform {

/// An orthographic camera: it looks down on the world plane, centred on its object's world
/// position, and shows `orthographicSize` world units above and below that centre.
///
/// The visible width follows the screen's aspect. Screen points are pixels with the origin at
/// the top left (like pointer events); the camera does not rotate.
class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    /// The camera the world is drawn through: the first live camera, in creation order.
    static Camera* main();

    /// Half the visible height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    /// Colour the screen is cleared to before the world is drawn (the screen is opaque, so
    /// alpha is ignored).
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    /// Screen pixels per world unit on the current screen.
    float pixelsPerUnit() const;
    /// Visible width and height in world units on the current screen.
    Vector2 viewSize() const;
    /// World point -> screen pixel (origin top left, y down).
    Vector2 WorldToScreenPoint(Vector3 worldPoint) const;
    /// Screen pixel (origin top left) -> world point on the plane z = 0.
    Vector3 ScreenToWorldPoint(Vector2 screenPoint) const;
    /// The map from world units to screen pixels that the renderer draws through.
    Affine2 WorldToScreenMatrix() const;

  private:
    static inline std::vector<Camera*> cameras_;

    float orthographicSize_ = 5.0f;
    Color backgroundColor_ = Color::FromBytes(20, 20, 20);
};

}  // namespace hoopfall::platform
