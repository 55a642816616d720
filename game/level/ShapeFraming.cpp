/*
 * Fits the camera to the cubes and then lays the player's zoom and pan over that fit. Fit does the
 * costly measuring and leaves its result in offset_, radius_, fittedFaceDp_ and the shadow fields;
 * Apply turns these into a camera and shadow position on each Update that finds a camera. Fit
 * compares everything as tangents, meaning sideways distance divided by depth, so the shape's
 * bounds and the free screen area share one scale. A level start only raises newLevel_, and the
 * next Update does the fitting, before it resets or limits the zoom.
 */
#include "game/level/ShapeFraming.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/cubes/ViewZoom.h"
#include "game/data/GamePrefs.h"
#include "game/data/Utils.h"
#include "game/level/GameController.h"
#include "game/signals/CubeSignals.h"
#include "game/text/LocalizedText.h"

namespace unstack {

namespace {

// A cube's half edge around its centre, in the container's units.
constexpr float kCubeHalfEdge = 1.0f;

// A cover's rect in screen pixels (y down), or nothing when it is not shown.
std::optional<engine::Rect> ScreenRect(const engine::Node& node, engine::Vec2 screen) {
    if (!node.ActiveInHierarchy()) return std::nullopt;
    const auto* rect = node.GetComponent<engine::RectTransform>();
    const auto* canvas = engine::Canvas::Of(node);
    if (rect == nullptr || canvas == nullptr) return std::nullopt;
    const engine::Rect world = rect->WorldRect();
    const engine::Vec2 a = canvas->CanvasToScreen(world.min, screen);
    const engine::Vec2 b = canvas->CanvasToScreen(world.max, screen);
    // The corners are sorted again per axis, because a flip between y up and y down swaps which
    // one is the smaller.
    return engine::Rect{glm::min(a, b), glm::max(a, b)};
}

float Area(const engine::Rect& r) {
    // Both sides are tested, since two negative ones would multiply to a positive area: -10 by -20
    // would count as 200.
    return r.Width() > 0.0f && r.Height() > 0.0f ? r.Width() * r.Height() : 0.0f;
}

}  // namespace

void ShapeFraming::Inject(engine::DiContainer& container) {
    Construct(container.Bus(), container.TryResolve<engine::KeyValueStore>());
}

void ShapeFraming::Construct(engine::SignalBus& signalBus, engine::KeyValueStore* store) {
    SignalBus = &signalBus;
    store_ = store;
    SignalBus->Subscribe<CoreGameStartedSignal>(this, &ShapeFraming::OnGameStarted);
}

void ShapeFraming::OnDestroy() {
    if (SignalBus != nullptr)
        SignalBus->Unsubscribe<CoreGameStartedSignal>(this, &ShapeFraming::OnGameStarted);
}

void ShapeFraming::OnGameStarted() {
    newLevel_ = true;
}

engine::Rect ShapeFraming::FreeArea() const {
    const auto* camera = GetNode().GetComponent<engine::Camera>();
    const engine::Vec2 screen = camera != nullptr ? camera->ViewportSize() : engine::Vec2(1080.0f, 1920.0f);
    engine::Rect free{{0.0f, 0.0f}, screen};
    for (const engine::Node* cover : Covers) {
        if (cover == nullptr) continue;
        const auto rect = ScreenRect(*cover, screen);
        if (!rect || rect->max.x <= free.min.x || rect->min.x >= free.max.x || rect->max.y <= free.min.y ||
            rect->min.y >= free.max.y) {
            continue;
        }
        // Cut the cover off from whichever side leaves the most room.
        engine::Rect cuts[4] = {free, free, free, free};
        // On a free 1080 x 1920 screen, a full-width bar from y = 0 to 200 leaves 1080 x 1720 for
        // the first cut and nothing for the other three, so the first wins. Each cover cuts what
        // earlier ones left, so the order of Covers can change the result.
        cuts[0].min.y = rect->max.y;
        cuts[1].max.y = rect->min.y;
        cuts[2].min.x = rect->max.x;
        cuts[3].max.x = rect->min.x;
        free =
            *std::max_element(std::begin(cuts), std::end(cuts),
                              [](const engine::Rect& a, const engine::Rect& b) { return Area(a) < Area(b); });
    }
    return free;
}

void ShapeFraming::Fit(const engine::Camera& camera) {
    fittedFaceDp_ = 0.0f;
    if (Controller == nullptr || Controller->Container == nullptr) return;
    const engine::Node& container = *Controller->Container;
    const engine::Vec2 screen = glm::max(camera.ViewportSize(), engine::Vec2(1.0f));
    const float aspect = screen.x / screen.y;
    const float tanHalf = std::tan(FieldOfView * engine::kDegToRad * 0.5f);

    // Where the shape may go, as tangents of the camera's angles (x right, y up).
    engine::Rect area = FreeArea();
    // Kept before the margin is taken off, because Update compares it with a plain FreeArea(). The
    // shrunken rect would never match and would cause a new fit every frame.
    fittedArea_ = area;
    const float margin = Margin * std::min(screen.x, screen.y);
    area.min += margin;
    area.max -= margin;
    // When covers and margin leave no room the whole screen is used, which also keeps hi - lo
    // above zero for the divisions below.
    if (area.Width() < 1.0f || area.Height() < 1.0f) area = {{0.0f, 0.0f}, screen};
    // With a 40 degree view, tanHalf is about 0.364, so the screen's bottom edge becomes -0.364
    // and its top +0.364. Pixels count downwards, hence lo.y comes from area.max.y.
    const engine::Vec2 lo{(2.0f * area.min.x / screen.x - 1.0f) * tanHalf * aspect,
                          (1.0f - 2.0f * area.max.y / screen.y) * tanHalf};
    const engine::Vec2 hi{(2.0f * area.max.x / screen.x - 1.0f) * tanHalf * aspect,
                          (1.0f - 2.0f * area.min.y / screen.y) * tanHalf};

    // The cubes about the container's centre, each with the half size of its box on screen axes.
    const float scale = std::abs(container.LocalScale().x);
    const engine::Vec3 centre = container.WorldPosition();
    const glm::mat3 turn = glm::mat3_cast(container.WorldRotation());
    engine::Vec3 half{0.0f};
    // Sums the absolute entries of each matrix row to get the half size of the turned cube's box.
    // At scale 1, a cube turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
    for (int axis = 0; axis < 3; ++axis) {
        for (int column = 0; column < 3; ++column) half[axis] += std::abs(turn[column][axis]);
    }
    half *= kCubeHalfEdge * scale;
    std::vector<engine::Vec3> points;
    points.reserve(container.ChildCount());
    float reach = 0.0f;
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        // Positions are read as they stand now, so the cubes must already be in their cells. One
        // still at the raised height where LevelGridBuilder creates it would be measured up there.
        const engine::Vec3 p = container.Child(i)->WorldPosition() - centre;
        points.push_back(p);
        reach = std::max(reach, glm::length(p));
    }
    radius_ = std::max(1.0f, reach + glm::length(half));
    if (points.empty()) points.push_back(engine::Vec3(0.0f));

    // The shape's bounds on screen, as tangents, for the camera at `distance` and `shift`.
    auto bounds = [&](float distance, engine::Vec2 shift, engine::Vec2& bmin, engine::Vec2& bmax) {
        bmin = engine::Vec2(1e9f);
        bmax = engine::Vec2(-1e9f);
        for (const engine::Vec3& p : points) {
            // Depth is taken at the front of the cube's box and held to at least 5% of the
            // distance, so a cube at or behind the camera cannot give a zero or negative divisor.
            const float depth = std::max(p.z - half.z + distance, 0.05f * distance);
            const engine::Vec2 side{p.x - shift.x, p.y - shift.y};
            bmin = glm::min(bmin, (side - engine::Vec2(half)) / depth);
            bmax = glm::max(bmax, (side + engine::Vec2(half)) / depth);
        }
    };
    // Step the distance and the sideways offset until the bounds fill the area.
    float distance = radius_ * 3.0f;
    engine::Vec2 shift{0.0f};
    engine::Vec2 bmin;
    engine::Vec2 bmax;
    for (int step = 0; step < 8; ++step) {
        bounds(distance, shift, bmin, bmax);
        // The tighter axis decides: bounds 0.6 wide in an area 0.3 wide give 2, and the distance
        // doubles. Cubes lie at different depths, so one step is not exact and the loop repeats.
        // The shift is updated first because its tangents were measured at the old distance.
        const float grow = std::max((bmax.x - bmin.x) / (hi.x - lo.x), (bmax.y - bmin.y) / (hi.y - lo.y));
        shift += ((bmin + bmax) * 0.5f - (lo + hi) * 0.5f) * distance;
        distance = std::max(distance * grow, radius_ * 1.05f);
    }

    const float dpi = GetEngine().Input().Dpi();
    const float pixelsPerDp = std::max(dpi, 1.0f) / 160.0f;
    // Measures at the nearest cube's centre. At scale 1, a depth of 26 on a 1920 pixel high screen
    // gives about 101 pixels per unit, so a face is about 203 pixels, or 68 dp at 3 pixels per dp.
    auto faceDp = [&](float d) {
        float nearest = 1e9f;
        for (const engine::Vec3& p : points) nearest = std::min(nearest, p.z + d);
        const float pixelsPerUnit = screen.y * 0.5f / (tanHalf * std::max(nearest, 0.01f));
        return 2.0f * kCubeHalfEdge * scale * pixelsPerUnit / pixelsPerDp;
    };
    // A small shape is not blown up past comfortable cubes: it stands back and keeps to the middle.
    if (const float face = faceDp(distance); face > MaxFittedFaceDp) {
        // A 200 dp face against a limit of 100 doubles the distance. The sideways shift depends on
        // the distance, so it is settled again with the distance now held fixed.
        distance *= face / MaxFittedFaceDp;
        for (int step = 0; step < 4; ++step) {
            bounds(distance, shift, bmin, bmax);
            shift += ((bmin + bmax) * 0.5f - (lo + hi) * 0.5f) * distance;
        }
    }
    offset_ = engine::Vec3(shift, -distance);
    fittedFaceDp_ = faceDp(distance);

    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    for (const engine::Vec3& p : points) {
        bottom = std::min(bottom, p.y - half.y);
        left = std::min(left, p.x - half.x);
        right = std::max(right, p.x + half.x);
    }
    shadowY_ = bottom;
    shadowWidth_ = std::max(right - left, radius_ * 0.5f);
    // A fitted face of 32 dp allows a zoom of 64 / 32 = 2. A face already above MaxFaceDp gives a
    // limit of 1, never less.
    if (Zoom != nullptr) Zoom->MaxZoom = std::max(1.0f, MaxFaceDp / std::max(fittedFaceDp_, 1.0f));
}

void ShapeFraming::Apply(engine::Camera& camera) {
    const float zoom = Zoom != nullptr ? Zoom->Zoom() : 1.0f;
    const engine::Vec2 pan = Zoom != nullptr ? Zoom->Pan() : engine::Vec2(0.0f);
    const float tanHalf = std::tan(FieldOfView * engine::kDegToRad * 0.5f);
    // Zooming narrows the lens, so the shape grows on screen as a whole and nothing nears the camera.
    camera.fieldOfView = 2.0f * std::atan(tanHalf / zoom) / engine::kDegToRad;
    const engine::Vec3 target = Controller != nullptr && Controller->Container != nullptr
                                    ? Controller->Container->WorldPosition()
                                    : engine::Vec3(0.0f);
    // Pan is counted in half screen heights of the unzoomed view at the container's depth, for x
    // as well as y. With offset_.z = -26 and 40 degrees, a pan of 1 moves the camera about 9.5
    // units.
    const float halfHeight = -offset_.z * tanHalf;
    GetNode().SetWorldPosition(target + offset_ + engine::Vec3(pan * halfHeight, 0.0f));
    if (Shadow != nullptr) {
        Shadow->SetWorldPosition(target + engine::Vec3(0.0f, shadowY_ - 0.2f, radius_ * 0.3f));
        Shadow->SetLocalScale({shadowWidth_ * 1.15f, radius_ * 0.5f, 1.0f});
    }
}

void ShapeFraming::MaybeShowZoomTip() {
    if (ZoomTip == nullptr || store_ == nullptr || fittedFaceDp_ <= 0.0f || fittedFaceDp_ >= FingerDp) return;
    if (Utils::GetPrefsBoolValue(*store_, GamePrefs::ZOOM_TIP_SHOWN, false)) return;
    // Recorded as the tip appears, not when it closes, so leaving the game halfway through does
    // not bring it back.
    Utils::SetPrefsBoolValue(*store_, GamePrefs::ZOOM_TIP_SHOWN, true);
    if (ZoomTipText != nullptr) {
        LocalizedText::Set(*ZoomTipText, GetEngine().Input().HasTouch() ? "zoom.tip_touch" : "zoom.tip_wheel");
    }
    ZoomTip->SetActive(true);
    tipLeft_ = ZoomTipSeconds;
}

void ShapeFraming::Update() {
    auto* camera = GetNode().GetComponent<engine::Camera>();
    if (camera == nullptr) return;
    const bool newLevel = newLevel_;
    if (newLevel_ || camera->ViewportSize() != fittedScreen_ || FreeArea() != fittedArea_) {
        newLevel_ = false;
        fittedScreen_ = camera->ViewportSize();
        Fit(*camera);
        // Runs after Fit, which may have changed MaxZoom. A new level starts from a reset view,
        // while a resize keeps the player's zoom.
        if (Zoom != nullptr) {
            if (newLevel) {
                Zoom->Reset();
            } else {
                Zoom->SetZoom(Zoom->Zoom());  // within the new limit
            }
        }
        // Also after a resize: a turned phone may make a level's cubes too small.
        MaybeShowZoomTip();
    }
    Apply(*camera);
    if (tipLeft_ > 0.0f) {
        tipLeft_ -= GetEngine().GetClock().UnscaledDeltaTime();
        // The tip goes once it has been read, or once the player has zoomed.
        if (tipLeft_ <= 0.0f || (Zoom != nullptr && Zoom->Zoom() > 1.0f)) {
            tipLeft_ = 0.0f;
            if (ZoomTip != nullptr) ZoomTip->SetActive(false);
        }
    }
}

}  // namespace unstack
