#pragma once

#include <string>

#include "render/gl/Gl.h"

namespace unstack::render {

// A linked shader program; compile and link faults come back as text with the shader's log.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Vertex inputs take their locations from layout qualifiers in the source.
    static GlProgram Build(const char* name, const char* vertexSource, const char* fragmentSource,
                           std::string& error);

    bool Valid() const { return id_ != 0; }
    GLuint Id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void Use() const {
        glUseProgram(id_);
        if (!drawn_) {
            drawn_ = true;
            ++firstUses_;
        }
    }
    // How many programs have been made current for the first time, in this process. The driver
    // finishes a program's code (a software rasterizer JIT-compiles it) at its first draw, so a
    // frame that raises this count pays for a compile.
    static int FirstUses() { return firstUses_; }

private:
    GLuint id_ = 0;
    mutable bool drawn_ = false;
    static inline int firstUses_ = 0;  // the render thread's only
};

// A buffer, a vertex array and a texture that delete themselves.
struct GlBuffer {
    GLuint id = 0;
    GlBuffer() { glGenBuffers(1, &id); }
    ~GlBuffer() { glDeleteBuffers(1, &id); }
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;
};

struct GlVertexArray {
    GLuint id = 0;
    GlVertexArray() { glGenVertexArrays(1, &id); }
    ~GlVertexArray() { glDeleteVertexArrays(1, &id); }
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;
};

struct GlTexture {
    GLuint id = 0;
    GlTexture() { glGenTextures(1, &id); }
    ~GlTexture() { glDeleteTextures(1, &id); }
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
};

}  // namespace unstack::render
