#pragma once

#include <optional>

#include "engine/math/Math.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace unstack::engine {

// A perspective camera placed by its node (position and rotation; scale is ignored).
// The frame is left-handed with y up: the camera looks along its node's +z
// (forward = rotation * (0, 0, 1)), +x is screen right, +y is screen up.
// Screen points are pixels of the viewport with the origin at the top-left and y growing down.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // The engine's screen (Engine::SetScreen), unless a size is set here; 1080 x 1920 without either.
    void SetViewportSize(Vec2 pixels) { viewportSize_ = pixels; }
    Vec2 ViewportSize() const;
    float Aspect() const;

    Vec3 Forward() const;
    // World to camera space (x right, y up, z forward).
    Mat4 ViewMatrix() const;
    // Camera space to clip space; depth maps near..far to -1..1 and w is the camera-space z.
    Mat4 ProjectionMatrix() const;

    // The ray from the near plane through the pixel, direction unit length.
    Ray ScreenPointToRay(Vec2 pixel) const;
    // (pixel x, pixel y, depth in world units along forward); a negative depth is behind the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;

private:
    std::optional<Vec2> viewportSize_;
};

}  // namespace unstack::engine
