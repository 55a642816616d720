#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace unstack::engine {

ShakeTween::ShakeTween(Node& node, TransformProperty property, float duration, Vec3 strength, int vibrato,
                       float randomness, bool fadeOut, const std::function<float()>& random)
    : Tween(duration, node),
      property_(property),
      strength_(glm::abs(strength)),
      segments_(std::max(2, vibrato)),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut),
      random_(random) {}

bool ShakeTween::Capture() {
    Node* node = target_.Get();
    if (node == nullptr) return false;
    start_ = ReadVector(*node, property_);
    ResetPath();
    return true;
}

bool ShakeTween::OnRestart() {
    ResetPath();
    return true;
}

void ShakeTween::ResetPath() {
    segment_ = 0;
    from_ = Vec3(0.0f);
    direction_ = RandomDirection();
    to_ = NextOffset(1);
}

Vec3 ShakeTween::RandomDirection() const {
    // Uniform on the sphere.
    const float z = 2.0f * random_() - 1.0f;
    const float phi = 2.0f * std::numbers::pi_v<float> * random_();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// Offset `index` of 0..segments_: 0 and the last are the start itself.
Vec3 ShakeTween::NextOffset(int index) {
    if (index >= segments_) return Vec3(0.0f);
    if (index > 1) {
        // Swing to the other side, turned by up to `randomness_` about some axis across the way.
        Vec3 axis = glm::cross(direction_, RandomDirection());
        if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(direction_, Vec3(0.0f, 0.0f, 1.0f));
        if (glm::dot(axis, axis) < 1e-8f) axis = Vec3(1.0f, 0.0f, 0.0f);
        const float angle = (2.0f * random_() - 1.0f) * randomness_;
        direction_ = glm::normalize(Rotate(AngleAxis(angle, axis), -direction_));
    }
    const float size = fadeOut_ ? float(segments_ - index) / float(segments_) : 1.0f;
    // Each component of the unit direction is within [-1, 1], so every axis stays within strength.
    return direction_ * strength_ * size;
}

bool ShakeTween::Apply(float e) {
    Node* node = target_.Get();
    if (node == nullptr) return false;
    e = std::clamp(e, 0.0f, 1.0f);
    if (e >= 1.0f) {
        WriteVector(*node, property_, start_);
        return true;
    }
    const float position = e * float(segments_);
    const int segment = std::min(segments_ - 1, int(position));
    if (segment < segment_) ResetPath();  // played from the start again
    while (segment_ < segment) {
        ++segment_;
        from_ = to_;
        to_ = NextOffset(segment_ + 1);
    }
    const float local = std::clamp(position - float(segment_), 0.0f, 1.0f);
    WriteVector(*node, property_, start_ + glm::mix(from_, to_, local));
    return true;
}

}  // namespace unstack::engine
