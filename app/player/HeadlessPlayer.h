#pragma once

#include <cstdio>

namespace unstack::engine {
class Engine;
class Node;
}  // namespace unstack::engine

namespace unstack {

class GameApplication;

// Plays the running game from a terminal, as a patient player would: accepts the consent popup
// on a first run, follows the lessons, taps
// free cubes on the screen, turns the shape when every free cube is hidden, presses the hint
// button when every cube is blocked, and goes on to the next level after each win. It prints
// what a player would see.
class HeadlessPlayer {
public:
    HeadlessPlayer(engine::Engine& engine, GameApplication& app, std::FILE* out);

    // Plays `levels` levels; false when the player got stuck (every cube blocked and no hint left).
    bool Play(int levels);

private:
    // Accepts the consent popup when the loading scene asks, and waits for the game scene.
    bool PassLoading();
    bool PlayLevel();
    bool TapVisibleFreeCube();
    // A tap on the middle of a UI control through the screen; false when something else would
    // take the tap (hidden, covered) and nothing was tapped.
    bool TapControl(engine::Node& control);
    // Follows a lesson when one asks for something; true when it did.
    bool FollowLesson();
    // Presses the hint button as a player would; false when it cannot be reached.
    bool PressHint();
    void TurnShape();
    void Wait(float seconds);
    void Report() const;

    engine::Engine& engine_;
    GameApplication& app_;
    std::FILE* out_;
};

}  // namespace unstack
