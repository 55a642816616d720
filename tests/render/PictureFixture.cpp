/*
 * Runs the real game against one off-screen GL surface and turns its frames into pixel arrays that
 * tests can measure. A test starts a shell, steps it in fixed time slices and renders; each render
 * copies the pixels out, so a picture keeps its content while later frames are drawn. Node rects
 * are converted to the same pixel space and go straight into the averages and difference counts.
 * The surface outlives the shells, so whatever resizes it must put it back.
 */
#include "tests/render/PictureFixture.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameApplication.h"
#include "game/tutorial/FaceTip.h"
#include "platform/gl/OffscreenGl.h"
#include "platform/gl/PngFile.h"

namespace unstack::testing {

namespace {

// The first call creates the context and later calls reuse the outcome: after a failure they
// return null with the same stored message, without a retry. `fault` comes before `gl` because
// creation writes into it.
platform::OffscreenGl* SharedGl(std::string& error) {
    static std::string fault;
    static std::unique_ptr<platform::OffscreenGl> gl =
        platform::OffscreenGl::Create(PictureTest::kWidth, PictureTest::kHeight, fault);
    error = fault;
    return gl.get();
}

}  // namespace

// Coordinates off the picture read the nearest edge pixel. The picture needs at least one pixel,
// or the clamp's bounds would cross.
engine::Vec4 Picture::At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return engine::Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// `max` is exclusive and fractions are cut off: {230, 430} to {310, 530} averages 80 x 100 pixels.
// A rectangle covering no pixel gives zero rather than a division by zero.
engine::Vec4 Picture::Mean(engine::Vec2 min, engine::Vec2 max) const {
    engine::Vec4 sum(0.0f);
    int count = 0;
    for (int y = std::max(0, static_cast<int>(min.y)); y < std::min(height, static_cast<int>(max.y)); ++y) {
        for (int x = std::max(0, static_cast<int>(min.x)); x < std::min(width, static_cast<int>(max.x));
             ++x) {
            sum += At(x, y);
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

std::size_t Picture::DistinctColours() const {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Dropping three low bits leaves 32 levels a channel, so 0 and 7 count as one colour;
        // alpha is ignored.
        colours.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
    }
    return colours.size();
}

// One index, built from this picture's width, reads both pictures, so they must be the same size.
// Alpha is not compared, and with a threshold of 24 a channel must be off by at least 25.
std::size_t Picture::Differences(const Picture& other, engine::Vec2 min, engine::Vec2 max,
                                 int threshold) const {
    std::size_t count = 0;
    for (int y = std::max(0, static_cast<int>(min.y)); y < std::min(height, static_cast<int>(max.y)); ++y) {
        for (int x = std::max(0, static_cast<int>(min.x)); x < std::min(width, static_cast<int>(max.x));
             ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            for (int c = 0; c < 3; ++c) {
                if (std::abs(int(rgba[i + c]) - int(other.rgba[i + c])) > threshold) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

void Picture::Save(const std::string& file) const {
    platform::WritePng(file, width, height, rgba);
}

void PictureTest::SetUp() {
    std::string error;
    // Skipping here keeps the test body from running, which is why Render uses the surface without
    // a null check.
    if (SharedGl(error) == nullptr) GTEST_SKIP() << "no GL ES 3.0 here: " << error;
}

void PictureTest::TearDown() {
    shell.reset();
}

void PictureTest::StartAt(int level, float seconds) {
    Start(level, false, seconds);
}

void PictureTest::StartLoading(float seconds) {
    Start(0, true, seconds);
}

void PictureTest::Start(int level, bool playLoading, float seconds) {
    GameShell::Options options;
    options.playLoading = playLoading;
    options.contentDir = UNSTACK_CONTENT_DIR;
    options.fontFile = UNSTACK_FONT_FILE;
    auto store = std::make_shared<engine::MemoryStore>();
    // A player told of the end faces already: no tip comes and goes over the pictures compared.
    store->SetInt(FaceTip::DOT_TIP_SHOWN_KEY, 1);
    store->SetInt(FaceTip::RING_TIP_SHOWN_KEY, 1);
    options.store = store;
    options.level = level;
    options.devices = false;
    options.randomSeed = 7;
    options.ads = platform::AdsSimulatorSettings::Quiet();
    // Last before the start, so the hook can override any setting above; a store it swaps in lacks
    // the two tip marks.
    if (adjustOptions) adjustOptions(options);
    std::string error;
    shell = GameShell::Start(options, error);
    // A failure returns from this function only; the test body carries on with a null `shell`.
    ASSERT_NE(shell, nullptr) << error;
    shell->Resize({static_cast<float>(kWidth), static_cast<float>(kHeight)}, 240.0f);
    Play(seconds);
}

// Plays at least one frame, even for zero seconds, and rounds up to whole frames: 0.04 s takes
// three.
void PictureTest::Play(float seconds) {
    constexpr float kStep = 1.0f / 60.0f;
    shell->Update(kStep);
    for (float t = kStep; t < seconds; t += kStep) shell->Update(kStep);
}

Picture PictureTest::Render() {
    std::string error;
    platform::OffscreenGl* gl = SharedGl(error);
    gl->Bind();
    shell->Draw();
    Picture picture;
    picture.width = gl->Width();
    picture.height = gl->Height();
    picture.rgba = gl->ReadPixels();
    // Named by test alone, so a later render in the same test overwrites the earlier file.
    if (const char* dir = std::getenv("UNSTACK_PICTURE_DIR")) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        picture.Save(std::string(dir) + "/" + info->name() + ".png");
    }
    return picture;
}

Picture PictureTest::RenderAt(int width, int height, float dpi) {
    std::string error;
    platform::OffscreenGl* gl = SharedGl(error);
    gl->Resize(width, height);
    shell->Resize({static_cast<float>(width), static_cast<float>(height)}, dpi);
    // Steps the game at the new size before drawing, which also moves its animations on.
    Play(0.05f);
    Picture picture = Render();
    gl->Resize(kWidth, kHeight);
    shell->Resize({static_cast<float>(kWidth), static_cast<float>(kHeight)}, 240.0f);
    return picture;
}

std::pair<engine::Vec2, engine::Vec2> PictureTest::PixelRect(const engine::Node& node) const {
    const auto* rect = node.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = engine::Canvas::Of(node);
    const engine::Vec2 screen(static_cast<float>(kWidth), static_cast<float>(kHeight));
    const engine::Rect r = rect->WorldRect();
    const engine::Vec2 a = canvas->CanvasToScreen({r.min.x, r.max.y}, screen);
    const engine::Vec2 b = canvas->CanvasToScreen({r.max.x, r.min.y}, screen);
    // Sorting the corners gives top-left first whichever way the canvas's y axis runs. The rect is
    // always for the default screen size, even after a resize.
    return {glm::min(a, b), glm::max(a, b)};
}

engine::Node& PictureTest::Find(const std::string& path) const {
    engine::Node* node = shell->App().CurrentScene().Find(path);
    if (node == nullptr) throw std::runtime_error("no node " + path);
    return *node;
}

}  // namespace unstack::testing
