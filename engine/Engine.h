#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/InputRouter.h"
#include "engine/input/KeyRouter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace unstack::engine {

class TweenRunner;

// The runtime of one application: the clock, the loaded scenes, input, tweens, physics and the
// uniform random source. The platform calls Frame once per displayed frame; nothing in it blocks.
class Engine {
public:
    Engine();
    explicit Engine(std::uint64_t randomSeed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& GetClock() { return clock_; }
    TweenRunner& Tweens() { return *tweens_; }
    InputRouter& Input() { return input_; }
    KeyRouter& Keys() { return keys_; }
    Random& GetRandom() { return random_; }

    // The drawing surface in pixels and its density: cameras and canvases size themselves by it,
    // and the input router scales its drag threshold. The platform sets it whenever it changes.
    void SetScreen(Vec2 pixels, float dpi);
    Vec2 ScreenSize() const { return screenSize_; }
    PhysicsWorld& Physics() { return physics_; }

    // The player asks for less motion: components that shake, punch, scatter or drift for show
    // leave it out and say what they mean some stiller way. The game sets it from its settings.
    void SetReducedMotion(bool value) { reducedMotion_ = value; }
    bool ReducedMotion() const { return reducedMotion_; }

    // Scenes are updated in load order; the input router sees them in the same order.
    Scene& LoadScene(std::string name);
    void UnloadScene(Scene& scene);
    Scene* FindScene(const std::string& name) const;
    std::vector<Scene*> Scenes() const;

    // Runs `work` at the start of the next frame, before any scene updates: for what must not
    // happen inside a callback, such as replacing the scene whose component asks for it.
    void Post(std::function<void()> work);

    // A frame counts at most this much. A longer gap between two frames (a stall, a debugger, a
    // machine that slept with the game open, a timer that jumped) is time nobody could play: it
    // must not let every cooldown, delay and the level's countdown run out at once. Below four
    // frames a second the game runs slow instead.
    static constexpr float kMaxFrameSeconds = 0.25f;

    // One frame of `realSeconds` (held to [0, kMaxFrameSeconds]; NaN counts as none): the clock
    // moves, posted work runs, the held keys act, components start and update, physics steps,
    // then tweens advance on scaled or unscaled time. Input reported since the last frame has
    // already been delivered by the router.
    void Frame(float realSeconds);

    // Whether the next picture must be drawn for what the engine knows of the player: input
    // reported since the last drawn frame, or a finger or key still held (a drag, a pinch, a
    // held arrow turning the shape), or work posted for the next frame. What moves by itself
    // (tweens, flights, particles, a label's new text) shows as a change of the picture, which
    // the host compares; together they are the "needs a frame" of the loop.
    bool NeedsRedraw() const;
    // The host drew a frame: the input so far has been shown.
    void MarkDrawn();

private:
    void RefreshInputScenes();

    Clock clock_;
    Random random_;
    InputRouter input_;
    KeyRouter keys_{input_};
    PhysicsWorld physics_;
    std::unique_ptr<TweenRunner> tweens_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::function<void()>> posted_;
    Vec2 screenSize_{1080.0f, 1920.0f};
    std::uint64_t drawnInput_ = 0;  // the input and key reports counted at the last drawn frame
    bool reducedMotion_ = false;
};

}  // namespace unstack::engine
