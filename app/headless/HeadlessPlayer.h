#pragma once

#include <cstdio>

namespace unstack::engine {
class Engine;
}

namespace unstack {

class GameApplication;

// Plays the running game from a terminal, as a patient player would: taps free cubes on the
// screen, turns the shape when every free cube is hidden, asks for a hint when every cube is
// blocked, and goes on to the next level after each win. It prints what a player would see.
class HeadlessPlayer {
public:
    HeadlessPlayer(engine::Engine& engine, GameApplication& app, std::FILE* out);

    // Plays `levels` levels; false when the player got stuck (every cube blocked and no hint left).
    bool Play(int levels);

private:
    bool PlayLevel();
    bool TapVisibleFreeCube();
    void TurnShape();
    void Wait(float seconds);
    void Report() const;

    engine::Engine& engine_;
    GameApplication& app_;
    std::FILE* out_;
};

}  // namespace unstack
