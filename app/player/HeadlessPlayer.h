#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace unstack::engine {
class Button;
class Engine;
class Node;
}  // namespace unstack::engine

namespace unstack {

class AddHintPopup;
class CubeObject;
class GameApplication;
class GameController;
class TimesUpPopup;

// Plays the running game from a terminal, as a patient player would: accepts the consent popup
// on a first run, follows the lessons, taps
// free cubes on the screen, turns the shape when every free cube is hidden, presses the hint
// button when every cube is blocked, and goes on to the next level after each win. It prints
// what a player would see.
class HeadlessPlayer {
public:
    // How the player plays. Patient is the terminal's player above, who may reach a free cube
    // it never saw. Careful and Hasty stand for real players, for judging how hard a level is:
    // both see only the cubes on screen. Careful taps only a shown cube whose way is free, turns
    // the shape when none shows, and after a few fruitless turns presses the hint. Hasty thinks
    // less, gives up turning sooner, and now and then (a seeded draw) taps a shown cube that is
    // blocked but whose arrow points at the player or toward the screen's edge, taking it for free.
    enum class Style { Patient, Careful, Hasty };
    // Chooses the style; `seed` starts the hasty player's misjudgements.
    void SetStyle(Style style, std::uint64_t seed);
    // Ends the level as lost when its time runs out, in place of buying or watching for more.
    bool stopWhenTimeIsUp = false;

    // What the player makes of the rewarded videos the game offers.
    enum class Videos {
        // Watches for the stars' multiplier, and for a hint or more time its coins do not buy.
        WhenItHelps,
        // Watches none: buys a hint or more time with coins when it needs one, and when the coins
        // fall short it has lost the level (for time) or is stuck (for a hint).
        Never,
        // Watches every one it is offered: the multiplier, the chest's double, coins and then a hint
        // in the hint offer, and more time; it pays coins only when no video comes.
        Every,
    };
    Videos videos = Videos::WhenItHelps;

    // One level as the player played it.
    struct LevelReport {
        int level = 0;
        int cubes = 0;
        int taps = 0;
        int hintsUsed = 0;
        int stars = 0;  // shown by the victory popup
        int coins = 0;  // held once the level is over
        bool won = false;
        float gameSeconds = 0.0f;  // game time from the level's start to its end
        std::string stop;          // why the player stopped, when it did not win
        int blockedTaps = 0;       // taps on a cube whose way was blocked (a hint's turn aside)
        int turns = 0;             // drags that turned the shape
        bool timedOut = false;     // the countdown ran out
        // Under Videos::Never or Every, what the player needed and could not have, neither by a
        // video it would watch nor for its coins, when that ended the level: "hint" or "time".
        std::string lacked;
        int chests = 0;  // chests that opened at the win
    };

    // `out` receives every move; null plays quietly.
    HeadlessPlayer(engine::Engine& engine, GameApplication& app, std::FILE* out);

    // Runs after every level, won or not.
    std::function<void(const LevelReport&)> onLevel;
    // Runs each frame the player lets pass; unset, the engine's own frame. A host whose calendar
    // follows the frames (the replay's) moves it here.
    std::function<void(float)> onFrame;

    // Plays `levels` levels; false when the player got stuck (every cube blocked and no hint left).
    bool Play(int levels);
    // Plays the level in hand once, as Play does each level, after PassLoading; true on a win. A
    // level the player gave up on (out of time under Never or Every) is set up anew by the game.
    bool PlayAttempt() { return PlayLevel(); }

    // Accepts the consent popup when the loading scene asks, and waits for the game scene.
    bool PassLoading();

    // Plays the level on as in Play until at most `remaining` cubes are left (or the level is won);
    // false, with StopReason() set, when the player got stuck first.
    bool ClearTo(std::size_t remaining);
    const std::string& StopReason() const { return stop_; }
    // A tap at the cube where it shows on screen, turning the shape up to a few times while it is
    // hidden behind others; false when it never showed and nothing was tapped.
    bool TapCube(CubeObject& cube);
    // A tap at the cube where it shows, when it shows now; false when another is in front of it.
    bool TapShowing(CubeObject& cube);
    // A tap on the middle of a UI control through the screen; false when something else would
    // take the tap (hidden, covered) and nothing was tapped.
    bool TapControl(engine::Node& control);
    // A drag across the background by `by` pixels, over a dozen frames.
    void Drag(engine::Vec2 by);
    // Two fingers on the middle of the screen move apart to `spread` times their distance (below 1:
    // together).
    void Pinch(float spread);
    // The player's usual drag, which turns the shape a quarter or so.
    void TurnShape();

private:
    bool PlayLevel();
    bool PlayLevel(LevelReport& report);
    // One move of a level in play that is not won yet: watches an ad out, answers a popup, follows
    // the lesson, taps a free cube, turns the shape or uses a hint. False when the player is stuck.
    bool PlayMove(LevelReport& report, int& turns);
    void Frame(float seconds);
    // Answers the popup on top while a level is played: buys or watches for what it offers when
    // that helps, and otherwise gives up as a player would. False when the player is stuck.
    bool AnswerPopup(LevelReport& report);
    // Presses the button when a player could (shown and interactable), saying what it does.
    bool Press(engine::Button* button, const char* what);
    // The cube a hint should turn around: its way back free, freeing the most cubes after it.
    static CubeObject* ChooseHintCube(GameController& controller);
    // The time-up popup's answer under Videos::Never or Every; false when the player gave up.
    bool AnswerTimesUp(TimesUpPopup& timesUp);
    // The hint offer's answer under Videos::Never or Every; false when the player is stuck.
    bool AnswerHintOffer(AddHintPopup& offer);
    // Whether the player, out of hints, has no way to one but turning on: it watches no video and
    // its coins do not buy a pack.
    bool NoWayToAHint() const;
    // Whether an ad covers the screen; the player waits for it to end.
    bool AdOnScreen() const;
    // Whether a popup or an ad has come up, which the player answers before its next move.
    bool PopupOrAdShows() const;
    // Gives up on the level, saying why; always false.
    bool Stop(const char* why);
    // Prints a move when the player is not quiet.
    void Say(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    bool TapVisibleFreeCube();
    // The seen-only styles' move when no lesson asks for one; false when the player is stuck.
    bool PlayStyledMove(GameController& controller, int& turns);
    // A hasty misjudgement: taps a shown cube whose way is blocked but whose arrow looks free
    // (at the player, or toward the screen's edge); false when none shows.
    bool TapVisibleBlockedCube();
    // The cubes a tap would reach where they show on screen now, with the pixel to tap.
    std::vector<std::pair<CubeObject*, engine::Vec2>> ShownCubes();
    // Counts the tap about to land on `cube` when its way is blocked.
    void NoteTap(const CubeObject& cube);
    // A draw from 0 to 1 of the style's own generator.
    double Draw();
    // Follows a lesson when one asks for something; true when it did.
    bool FollowLesson();
    // Presses the hint button as a player would; false when it cannot be reached.
    bool PressHint();
    void Wait(float seconds);
    void Report() const;

    engine::Engine& engine_;
    GameApplication& app_;
    std::FILE* out_;
    int taps_ = 0;
    int hints_ = 0;
    int waitsForVideo_ = 0;  // times the player closed the hint offer to wait for a video
    bool askedForCoins_ = false;  // watched for coins in the hint offer since the last hint (Videos::Every)
    std::string lacked_;
    int blockedTaps_ = 0;
    int turns_ = 0;
    bool timedOut_ = false;
    Style style_ = Style::Patient;
    std::uint64_t draws_ = 0;  // the generator's state
    std::string stop_;
};

}  // namespace unstack
