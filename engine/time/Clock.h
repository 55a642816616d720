#pragma once

namespace unstack::engine {

// Game time (scaled) and real time (unscaled). Game time stops while the scale is 0.
class Clock {
public:
    // Moves both clocks by one frame of `realSeconds`; a negative or non-finite one moves neither.
    void Advance(float realSeconds);

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float Time() const { return static_cast<float>(time_); }
    float UnscaledTime() const { return static_cast<float>(unscaledTime_); }
    long FrameCount() const { return frameCount_; }

private:
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    long frameCount_ = 0;
};

}  // namespace unstack::engine
