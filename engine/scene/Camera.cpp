/*
 * Converts between world space and viewport pixels, using the node's world position and rotation.
 * ViewportSize feeds Aspect, which shapes both the projection and the picking ray, so the two
 * directions agree on where a pixel lies. Nothing is cached: each call works from the node's
 * current transform.
 */
#include "engine/scene/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace unstack::engine {

Vec2 Camera::ViewportSize() const {
    if (viewportSize_) return *viewportSize_;
    const Scene& scene = GetScene();
    return scene.HasEngine() ? scene.GetEngine().ScreenSize() : Vec2(1080.0f, 1920.0f);
}

float Camera::Aspect() const {
    const Vec2 size = ViewportSize();
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Vec3 Camera::Forward() const {
    return GetNode().WorldRotation() * Vec3(0.0f, 0.0f, 1.0f);
}

Mat4 Camera::ViewMatrix() const {
    const Node& node = GetNode();
    const Mat4 cameraToWorld =
        glm::translate(Mat4(1.0f), node.WorldPosition()) * glm::mat4_cast(node.WorldRotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * kDegToRad, Aspect(), nearClip, farClip);
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    const float tanHalf = std::tan(fieldOfView * kDegToRad * 0.5f);
    const Vec2 size = ViewportSize();
    // Maps the viewport to -1..1 with the centre at 0: pixel 810 of 1080 gives 0.5. A zero-sized
    // axis falls back to the centre.
    const float ndcX = size.x > 0.0f ? pixel.x / size.x * 2.0f - 1.0f : 0.0f;
    const float ndcY = size.y > 0.0f ? 1.0f - pixel.y / size.y * 2.0f : 0.0f;  // screen y grows down
    const Vec3 local(ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f);
    const Node& node = GetNode();
    const Quat rotation = node.WorldRotation();
    Ray ray;
    // Because local.z is 1, scaling by nearClip lands on the near plane; a normalized vector would
    // fall short of it away from the centre.
    ray.origin = node.WorldPosition() + rotation * (local * nearClip);
    ray.direction = glm::normalize(rotation * local);
    return ray;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix() * view;
    const Vec2 size = ViewportSize();
    // A point level with the camera has no projection, and dividing by w would give infinities or
    // NaN.
    if (clip.w == 0.0f) return {size * 0.5f, 0.0f};
    const Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    return {(ndc.x + 1.0f) * 0.5f * size.x, (1.0f - ndc.y) * 0.5f * size.y, view.z};
}

}  // namespace unstack::engine
