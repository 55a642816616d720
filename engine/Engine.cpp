#include "engine/Engine.h"

#include <algorithm>
#include <random>

#include "engine/tween/TweenRunner.h"

namespace unstack::engine {

Engine::Engine() : Engine(std::random_device{}()) {}

Engine::Engine(std::uint64_t randomSeed)
    : random_(randomSeed), tweens_(std::make_unique<TweenRunner>(static_cast<std::uint32_t>(randomSeed))) {}

Engine::~Engine() {
    // Scenes first: their components may still talk to the tweens and the router while they go.
    while (!scenes_.empty()) UnloadScene(*scenes_.back());
    tweens_->KillAll();
}

Scene& Engine::LoadScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), this));
    RefreshInputScenes();
    return *scenes_.back();
}

void Engine::UnloadScene(Scene& scene) {
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&scene](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    RefreshInputScenes();
    owned.reset();
}

Scene* Engine::FindScene(const std::string& name) const {
    for (const auto& s : scenes_) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> Engine::Scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    return out;
}

void Engine::SetScreen(Vec2 pixels, float dpi) {
    screenSize_ = pixels;
    input_.SetScreenSize(pixels);
    input_.SetDpi(dpi);
}

void Engine::RefreshInputScenes() {
    input_.SetScenes(Scenes());
}

void Engine::Post(std::function<void()> work) {
    if (work) posted_.push_back(std::move(work));
}

void Engine::Frame(float realSeconds) {
    // NaN fails both tests and so counts as none.
    if (!(realSeconds > 0.0f)) realSeconds = 0.0f;
    if (!(realSeconds <= kMaxFrameSeconds)) realSeconds = kMaxFrameSeconds;
    clock_.Advance(realSeconds);
    // Work posted while this runs waits for the next frame.
    std::vector<std::function<void()>> posted;
    posted.swap(posted_);
    for (auto& work : posted) work();
    // Real time: the keyboard turns the shape as a finger would, paused or not.
    keys_.Update(clock_.UnscaledDeltaTime());
    // A scene may unload another while it updates; only the ones still loaded run.
    for (Scene* scene : Scenes()) {
        const bool loaded =
            std::any_of(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
        if (loaded) scene->Update();
    }
    physics_.Step(Scenes(), clock_.DeltaTime());
    tweens_->Update(clock_.DeltaTime(), clock_.UnscaledDeltaTime());
}

}  // namespace unstack::engine

namespace unstack::engine {

bool Engine::NeedsRedraw() const {
    return input_.Events() + keys_.Events() != drawnInput_ || input_.PointersDown() > 0 || keys_.AnyHeld() ||
           input_.SteadyDragging() || !posted_.empty();
}

void Engine::MarkDrawn() {
    drawnInput_ = input_.Events() + keys_.Events();
}

}  // namespace unstack::engine
