#include "app/shell/SessionRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/boot/GameApplication.h"
#include "engine/di/DiContainer.h"
#include "game/cubes/CubeObject.h"
#include "game/cubes/ViewZoom.h"
#include "game/data/GameDataModel.h"
#include "game/level/GameController.h"
#include "game/popups/DeveloperPopup.h"

namespace unstack {

namespace {

constexpr double kFramesPerSecond = 60.0;
// A replayed drag plays over this many frames.
constexpr int kDragFrames = 12;
// The screen replays play on.
constexpr engine::Vec2 kReplayScreen{1080.0f, 1920.0f};

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string s = text;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s == "-0" ? "0" : s;
}

// Seconds as a script writes them: enough digits for a whole frame, no trailing zeros.
std::string Seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

SessionRecorder::SessionRecorder(engine::Engine& engine, GameApplication& app, std::uint64_t seed,
                                 std::function<void(const std::string&)> write)
    : engine_(engine), app_(app), write_(std::move(write)) {
    Write("# A session recorded by the game; replay it with unstack-tool replay FILE --seed " +
          std::to_string(seed));
}

void SessionRecorder::Write(const std::string& line) {
    if (!closed_) write_(line + "\n");
}

void SessionRecorder::WriteWait(double seconds) {
    // Time owed by a replayed drag that played longer than the player's comes off later waits.
    if (seconds <= 0.0) {
        pending_ = seconds;
        return;
    }
    const long frames = std::lround(std::floor(seconds * kFramesPerSecond + 1e-6));
    pending_ = seconds - static_cast<double>(frames) / kFramesPerSecond;
    if (frames <= 0) return;
    Write("wait " + Seconds(static_cast<double>(frames) / kFramesPerSecond));
}

int SessionRecorder::StoredLevel() const {
    return app_.Project().Resolve<GameDataModel>().Level();
}

void SessionRecorder::Frame(float seconds) {
    if (started_) {
        // A jump made with the developer tools replays as the replay's own jump.
        if (developerLevel_ && StoredLevel() != *developerLevel_) {
            developerLevel_.reset();
            WriteWait(pending_);
            Write("level " + std::to_string(StoredLevel()));
            // The replayed jump plays a frame of the new level itself.
            pending_ -= 1.0 / kFramesPerSecond;
        }
        pending_ += seconds;
        return;
    }
    // The script starts where the replay's `start` ends: the first level on screen.
    if (!app_.InGameScene()) return;
    auto* controller = app_.GameScene().FindComponent<GameController>();
    if (controller == nullptr || controller->allCubes.empty()) return;
    started_ = true;
    pending_ = 0.0;
    Write("start");
}

void SessionRecorder::PointerDown(int id, engine::Vec2 pixel) {
    if (!started_ || pinch_) return;
    if (press_) {
        if (press_->id == id) return;
        // A second finger: the first one's tap or drag never happens, the two pinch.
        Pinch pinch;
        pinch.ids[0] = press_->id;
        pinch.ids[1] = id;
        pinch.at[0] = press_->at;
        pinch.at[1] = pixel;
        pinch.startGap = std::max(1.0f, glm::length(pixel - press_->at));
        pinch.waitBefore = press_->waitBefore;
        pinch_ = pinch;
        press_.reset();
        return;
    }
    if (spent_) return;
    Press press;
    press.id = id;
    press.from = pixel;
    press.at = pixel;
    press.waitBefore = pending_;
    const auto hit = engine_.Input().Raycast(pixel);
    engine::Node* node = hit.node.Get();
    if (hit.kind == engine::InputRouter::HitKind::World && node != nullptr) {
        if (auto* cube = node->GetComponent<CubeObject>()) press.cell = cube->Position;
    }
    // A control takes the press on itself or on a part of it (a caption, an icon).
    for (engine::Node* n = node; n != nullptr && hit.kind == engine::InputRouter::HitKind::Ui;
         n = n->Parent()) {
        if (n->GetComponent<engine::Button>() != nullptr && press.control.empty()) press.control = n->Path();
        if (n->GetComponent<DeveloperPopup>() != nullptr) press.developer = true;
    }
    press_ = std::move(press);
}

void SessionRecorder::PointerMove(int id, engine::Vec2 pixel) {
    if (pinch_) {
        for (int i = 0; i < 2; ++i) {
            if (pinch_->ids[i] == id) pinch_->at[i] = pixel;
        }
        return;
    }
    if (!press_ || press_->id != id) return;
    press_->at = pixel;
    press_->farthest = std::max(press_->farthest, glm::length(pixel - press_->from));
}

void SessionRecorder::PointerUp(int id, engine::Vec2 pixel) {
    if (pinch_ && (pinch_->ids[0] == id || pinch_->ids[1] == id)) {
        const int lifted = pinch_->ids[0] == id ? 0 : 1;
        pinch_->at[lifted] = pixel;
        const float gap = glm::length(pinch_->at[1] - pinch_->at[0]);
        WritePinch(pinch_->waitBefore, gap / pinch_->startGap);
        spent_ = pinch_->ids[1 - lifted];
        pinch_.reset();
        return;
    }
    if (spent_ && *spent_ == id) {
        spent_.reset();
        return;
    }
    if (!press_ || press_->id != id) return;
    Press press = std::move(*press_);
    press_.reset();
    press.farthest = std::max(press.farthest, glm::length(pixel - press.from));
    if (press.farthest > engine_.Input().DragThreshold()) {
        // The drag stands in for the time it took, up to its own frames; the rest waits after it.
        const double during = pending_ - press.waitBefore;
        WriteWait(press.waitBefore);
        const engine::Vec2 screen = engine_.Input().ScreenSize();
        const engine::Vec2 by = (pixel - press.from) * (kReplayScreen / screen);
        Write("drag " + Number(by.x) + "," + Number(by.y));
        pending_ += during - static_cast<double>(kDragFrames) / kFramesPerSecond;
        return;
    }
    // A tap: written as what it reached, at the moment it lifted.
    if (press.cell) {
        WriteWait(pending_);
        const engine::IVec3 c = *press.cell;
        Write("tap " + std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z));
    } else if (press.developer) {
        // The team's tools are not play: a replay has no such popup open. What they change that
        // play depends on, the level, is written as the replay's jump when it happens.
        developerLevel_ = StoredLevel();
    } else if (!press.control.empty()) {
        WriteWait(pending_);
        Write("press " + press.control);
        // A replayed press plays a frame after its tap, as the patient player's does.
        pending_ -= 1.0 / kFramesPerSecond;
    }
}

void SessionRecorder::Scroll(float notches) {
    if (!started_ || pinch_ || press_) return;
    float factor = 1.15f;
    if (app_.InGameScene()) {
        if (const auto* zoom = app_.GameScene().FindComponent<ViewZoom>()) factor = zoom->NotchFactor;
    }
    WritePinch(pending_, std::pow(factor, notches));
}

void SessionRecorder::WritePinch(double waitBefore, float spread) {
    // The pinch stands in for the time it took, up to its own frames, as a drag does.
    const double during = pending_ - waitBefore;
    WriteWait(waitBefore);
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(std::clamp(spread, 0.1f, 10.0f)));
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    Write("pinch " + s);
    pending_ += during - static_cast<double>(kDragFrames) / kFramesPerSecond;
}

void SessionRecorder::KeyDown(engine::Key key, bool shift) {
    if (!started_) return;
    const bool arrow = key == engine::Key::Left || key == engine::Key::Right || key == engine::Key::Up ||
                       key == engine::Key::Down;
    if (arrow) {
        if (held_) return;
        held_ = Held{key, pending_};
        pending_ = 0.0;
        return;
    }
    WriteWait(pending_);
    Write("key " + std::string(shift ? "Shift+" : "") + std::string(engine::kKeyNames.Name(key)));
}

void SessionRecorder::KeyUp(engine::Key key) {
    if (!started_ || !held_ || held_->key != key) return;
    const double during = pending_;
    WriteWait(held_->waitBefore);
    const long frames = std::lround(std::floor(during * kFramesPerSecond + 1e-6));
    Write("hold " + std::string(engine::kKeyNames.Name(key)) + " " +
          Seconds(static_cast<double>(frames) / kFramesPerSecond));
    pending_ += during - static_cast<double>(frames) / kFramesPerSecond;
    held_.reset();
}

void SessionRecorder::Focus(bool hasFocus) {
    if (!started_) return;
    // The window lets go of a held key with the focus.
    if (!hasFocus && held_) KeyUp(held_->key);
    WriteWait(pending_);
    Write(hasFocus ? "focus on" : "focus off");
}

void SessionRecorder::Close() {
    if (!started_ || closed_) return;
    WriteWait(pending_);
    Write("quit");
    closed_ = true;
}

}  // namespace unstack
