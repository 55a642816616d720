#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/input/Key.h"
#include "engine/math/Math.h"

namespace unstack::engine {
class Engine;
}

namespace unstack {

class GameApplication;

// Writes the player's session as a replay script (`unstack-tool replay`), so that a reported
// problem can be played again: `start` once the first level is on screen, then taps by the cube's
// cell, presses by the control's scene path, drags, focus changes and the close, each after the
// play time since the one before as `wait S`. Presses on the developer popup are left out; a level
// jump made with it is written as `level N`. The shell feeds it what the platform reports, before
// the game sees it; the script reaches `write` a line at a time, so a crash leaves what came before.
//
// Drags are written in pixels of the 1080 x 1920 screen replays play on. A replayed drag takes
// twelve frames and a press one: the time they took beyond that goes into the next wait. A key is
// written as it goes down (`key`), an arrow as it comes up, with the whole frames it was held
// (`hold`); one arrow is held at a time in a script, so a second arrow held with it is left out.
// A second finger down turns the press into a pinch, written when a finger lifts as `pinch F`
// (how many times further apart the fingers ended), and a wheel turn as the pinch that zooms as
// much; a replayed pinch plays about the middle of the screen over twelve frames, so where the
// fingers were is not kept.
class SessionRecorder {
public:
    SessionRecorder(engine::Engine& engine, GameApplication& app, std::uint64_t seed,
                    std::function<void(const std::string&)> write);

    // After each update of the game.
    void Frame(float seconds);
    void PointerDown(int id, engine::Vec2 pixel);
    void PointerMove(int id, engine::Vec2 pixel);
    void PointerUp(int id, engine::Vec2 pixel);
    void Scroll(float notches);
    void KeyDown(engine::Key key, bool shift);
    void KeyUp(engine::Key key);
    void Focus(bool hasFocus);
    // The player closes the game; nothing is written after it.
    void Close();

private:
    // What a press went down on.
    struct Press {
        int id = 0;
        engine::Vec2 from{0.0f};
        engine::Vec2 at{0.0f};              // where the finger is now
        float farthest = 0.0f;              // pixels from `from` so far
        double waitBefore = 0.0;            // play time from the last event to the down
        std::string control;                // the control's scene path, or empty
        std::optional<engine::IVec3> cell;  // the cube's cell
        bool developer = false;             // on the developer popup
    };

    void Write(const std::string& line);
    // "wait S" for the play time gone by, in whole frames; the part of a frame left over is kept.
    void WriteWait(double seconds);
    int StoredLevel() const;

    engine::Engine& engine_;
    GameApplication& app_;
    std::function<void(const std::string&)> write_;
    bool started_ = false;
    bool closed_ = false;
    double pending_ = 0.0;  // play time since the last event written
    std::optional<Press> press_;
    // Two fingers down: their ids, where they are, how far apart they went down.
    struct Pinch {
        int ids[2] = {0, 0};
        engine::Vec2 at[2] = {engine::Vec2(0.0f), engine::Vec2(0.0f)};
        float startGap = 1.0f;
        double waitBefore = 0.0;
    };
    std::optional<Pinch> pinch_;
    // The finger left down after a pinch: it does nothing more until it lifts.
    std::optional<int> spent_;
    void WritePinch(double waitBefore, float spread);
    // The arrow held down, and the play time from the last event to its press.
    struct Held {
        engine::Key key = engine::Key::None;
        double waitBefore = 0.0;
    };
    std::optional<Held> held_;
    // The stored level when the developer popup was last pressed, until it changes.
    std::optional<int> developerLevel_;
};

}  // namespace unstack
