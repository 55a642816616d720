// The cold path to a level's first frame: a returning player's start through the loading scene to
// level 1, drawn off-screen at 540 x 960, with the programs compiled behind the loading scene and
// without (the level's first frame then pays the driver's compile), alternating in one run. Each
// iteration is a new game with a new renderer, so every program is new to the driver. Run it with
// MESA_SHADER_CACHE_DISABLE=true for a first start's figure; with Mesa's disk cache warm, both
// come out close.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/GameShell.h"
#include "engine/store/MemoryStore.h"
#include "game/ads/AdsService.h"
#include "game/boot/GameApplication.h"
#include "platform/ads/AdsSimulatorSettings.h"
#include "platform/gl/OffscreenGl.h"
#include "render/Renderer.h"

namespace {

using namespace unstack;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t half = v.size() / 2;
    return v.size() % 2 == 1 ? v[half] : (v[half - 1] + v[half]) / 2.0;
}

platform::OffscreenGl& SharedGl() {
    static std::unique_ptr<platform::OffscreenGl> gl = [] {
        std::string error;
        auto made = platform::OffscreenGl::Create(kWidth, kHeight, error);
        if (!made) throw std::runtime_error("no GL ES: " + error);
        return made;
    }();
    return *gl;
}

struct ColdRun {
    double start = 0.0;         // the game made and its renderer started
    double firstLoading = 0.0;  // the loading scene's first frame
    int firstLoadingPrograms = 0;
    int secondLoadingPrograms = 0;
    double secondLoading = 0.0;  // its second frame (the compile, when it is on)
    double levelFirst = 0.0;     // the level's first frame
    int levelFirstPrograms = 0;  // programs the level's first frame drew with for the first time
    double popupFirst = 0.0;     // the first frame with a popup over the level (its blurred backdrop)
    int popupFirstPrograms = 0;
};

ColdRun RunCold(bool compileWhileLoading) {
    platform::OffscreenGl& gl = SharedGl();
    gl.Bind();
    GameShell::Options options;
    options.contentDir = UNSTACK_CONTENT_DIR;
    options.fontFile = UNSTACK_FONT_FILE;
    auto store = std::make_shared<engine::MemoryStore>();
    store->SetInt(AdsService::HAS_CONSENT_KEY, 1);  // returning: no consent popup, the bar at once
    options.store = store;
    options.devices = false;
    options.randomSeed = 1;
    options.ads = platform::AdsSimulatorSettings::Quiet();
    options.playLoading = true;
    options.compileWhileLoading = compileWhileLoading;
    ColdRun run;
    const auto draw = [&gl](GameShell& shell) {
        const auto t0 = Clock::now();
        shell.Draw();
        gl.Finish();
        return Ms(Clock::now() - t0);
    };
    const auto t0 = Clock::now();
    std::string error;
    auto shell = GameShell::Start(options, error);
    if (!shell) throw std::runtime_error(error);
    shell->Resize({kWidth, kHeight}, 240.0f);
    run.start = Ms(Clock::now() - t0);
    shell->Update(1.0f / 60.0f);
    run.firstLoading = draw(*shell);
    run.firstLoadingPrograms = shell->Renderer().LastStats().programsFirstDrawn;
    shell->Update(1.0f / 60.0f);
    const int before = render::GlProgram::FirstUses();
    run.secondLoading = draw(*shell);
    run.secondLoadingPrograms = render::GlProgram::FirstUses() - before;
    for (int i = 0; i < 600 && !shell->App().InGameScene(); ++i) shell->Update(1.0f / 30.0f);
    if (!shell->App().InGameScene()) throw std::runtime_error("the loading scene did not end");
    shell->Update(1.0f / 60.0f);
    run.levelFirst = draw(*shell);
    run.levelFirstPrograms = shell->Renderer().LastStats().programsFirstDrawn;
    if (!shell->OpenPopup("PausePopup")) throw std::runtime_error("no pause popup");
    shell->Update(0.5f);
    run.popupFirst = draw(*shell);
    run.popupFirstPrograms = shell->Renderer().LastStats().programsFirstDrawn;
    return run;
}

// Alternates the two, so that a machine's slow spell falls on both alike.
void BM_LevelFirstFrameCold(benchmark::State& state) {
    std::vector<double> with, without, withSecond, withoutSecond, starts, firsts, popup, popupWithout;
    int popupPrograms = 0, popupProgramsWithout = 0;
    int withPrograms = 0, withoutPrograms = 0, firstPrograms = 0, secondPrograms = 0;
    try {
        for (auto _ : state) {
            const ColdRun on = RunCold(true);
            const ColdRun off = RunCold(false);
            state.SetIterationTime(on.levelFirst * 1e-3);
            with.push_back(on.levelFirst);
            without.push_back(off.levelFirst);
            withSecond.push_back(on.secondLoading);
            withoutSecond.push_back(off.secondLoading);
            starts.push_back(on.start);
            firsts.push_back(on.firstLoading);
            popup.push_back(on.popupFirst);
            popupWithout.push_back(off.popupFirst);
            popupPrograms = std::max(popupPrograms, on.popupFirstPrograms);
            popupProgramsWithout = std::max(popupProgramsWithout, off.popupFirstPrograms);
            firstPrograms = on.firstLoadingPrograms;
            secondPrograms = on.secondLoadingPrograms;
            withPrograms = std::max(withPrograms, on.levelFirstPrograms);
            withoutPrograms = std::max(withoutPrograms, off.levelFirstPrograms);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["level_first_ms"] = Median(with);
    state.counters["level_first_no_warmup_ms"] = Median(without);
    state.counters["loading_2nd_ms"] = Median(withSecond);
    state.counters["loading_2nd_no_warmup_ms"] = Median(withoutSecond);
    state.counters["start_ms"] = Median(starts);
    state.counters["loading_1st_ms"] = Median(firsts);
    state.counters["popup_first_ms"] = Median(popup);
    state.counters["popup_first_no_warmup_ms"] = Median(popupWithout);
    state.counters["popup_first_programs"] = popupPrograms;
    state.counters["popup_first_programs_no_warmup"] = popupProgramsWithout;
    state.counters["loading_1st_programs"] = firstPrograms;
    state.counters["loading_2nd_programs"] = secondPrograms;
    state.counters["level_first_programs"] = withPrograms;
    state.counters["level_first_programs_no_warmup"] = withoutPrograms;
}
BENCHMARK(BM_LevelFirstFrameCold)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace
