#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/gl/FramePresenter.h"
#include "platform/gl/GlDriverPreload.h"
#include "platform/gl/MsaaTarget.h"
#include "platform/gl/OffscreenGl.h"

using unstack::platform::FramePresenter;
using unstack::platform::MsaaTarget;
using unstack::platform::OffscreenGl;

namespace {

// A plain 8-bit RGBA framebuffer standing in for the window's.
struct Surface {
    GLuint fbo = 0, color = 0;
    int width = 0, height = 0;
    Surface(int w, int h) : width(w), height(h) {
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    }
    ~Surface() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &color);
    }
    std::vector<std::uint8_t> Read() const {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

// A slanted triangle in two colours over a third, so that its edges resolve to blends.
void DrawScene(MsaaTarget& target) {
    static const char* kVertex = R"(#version 300 es
void main() {
    vec2 corners[3] = vec2[3](vec2(-0.9, -0.8), vec2(0.7, -0.3), vec2(-0.2, 0.9));
    gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
})";
    static const char* kFragment = R"(#version 300 es
precision mediump float;
out vec4 color;
void main() { color = gl_FragCoord.x < 20.0 ? vec4(0.9, 0.2, 0.1, 1.0) : vec4(0.1, 0.3, 0.95, 1.0); })";
    const auto compile = [](GLenum kind, const char* source) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    target.Bind();
    glClearColor(0.95f, 0.9f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
}

class FramePresenterTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        std::string error;
        gl_ = OffscreenGl::Create(8, 8, error);
        if (!gl_) GTEST_SKIP() << "no GL ES 3.0 here: " << error;
    }
    std::unique_ptr<OffscreenGl> gl_;
};

// The largest difference of any channel between two pictures of one size.
int LargestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

// The window gets what the GL's own resolve gives, edges included, at every size it takes: exactly
// when the presenter resolves by blit; within rounding when its shader takes the mean of the
// samples of a readable target. A copy for a blurred backdrop is the same picture.
TEST_P(FramePresenterTest, PutsTheResolvedFrameOnTheWindowUnchanged) {
    const bool readable = GetParam();
    FramePresenter presenter;
    for (const auto& [width, height] : {std::pair{48, 64}, std::pair{64, 40}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        MsaaTarget target(readable);
        ASSERT_TRUE(target.Resize(width, height));
        if (readable && target.ColorTexture() == 0) GTEST_SKIP() << "no GL ES 3.1 here";
        DrawScene(target);
        Surface direct(width, height), window(width, height), copy(width, height);
        target.ResolveTo(direct.fbo);
        EXPECT_TRUE(presenter.Present(target, window.fbo));
        GLint bound = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), window.fbo);
        const auto expected = direct.Read();
        const auto got = window.Read();
        ASSERT_EQ(got.size(), expected.size());
        EXPECT_LE(LargestDifference(got, expected), readable ? 1 : 0);
        EXPECT_EQ(presenter.CopyInto(target, copy.fbo), readable);
        if (readable) {
            EXPECT_EQ(copy.Read(), got);
        }
        // The picture holds both colours of the triangle, the background, and blended edges.
        int red = 0, blue = 0, background = 0, blended = 0;
        for (std::size_t i = 0; i < got.size(); i += 4) {
            const int r = got[i], b = got[i + 2];
            if (r == 230 && b == 26) {
                ++red;
            } else if (r == 26 && b == 242) {
                ++blue;
            } else if (r == 242 && b == 153) {
                ++background;
            } else {
                ++blended;
            }
        }
        EXPECT_GT(red, 0);
        EXPECT_GT(blue, 0);
        EXPECT_GT(background, 0);
        EXPECT_GT(blended, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ByBlitAndByShader, FramePresenterTest, ::testing::Bool());

// Loading the driver on a thread of its own leaves it usable by a context made afterwards.
TEST(GlDriverPreload, DriverLoadedOnAnotherThreadServesLaterContexts) {
    bool loaded = false;
    std::thread([&] { loaded = unstack::platform::PreloadGlDriver(); }).join();
    EXPECT_TRUE(loaded);
    std::string error;
    auto another = OffscreenGl::Create(4, 4, error);
    ASSERT_NE(another, nullptr) << error;
    EXPECT_FALSE(another->RendererName().empty());
}

}  // namespace
