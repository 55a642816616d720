/*
 * Turns vertex and fragment source into a linked GL program with a single owner. Build compiles
 * both stages through Compile, links them, and stores the id only once the link has succeeded, so
 * a failed build returns an object with id 0 and the stage and log in `error`. The GL context must
 * be current for all of this, deletion included.
 */
#include "render/gl/GlProgram.h"

#include <utility>
#include <vector>

namespace unstack::render {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so a shader with no log (length 0) still reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

// The source is left with id 0, so its destructor deletes nothing; the drawn flag travels along,
// so FirstUses does not count the same program twice.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), drawn_(std::exchange(other.drawn_, false)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_ != 0) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
        drawn_ = std::exchange(other.drawn_, false);
    }
    return *this;
}

GlProgram GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                           std::string& error) {
    GlProgram program;
    std::string fault;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, fault);
    if (vs == 0) {
        error = std::string(name) + " vertex shader: " + fault;
        return program;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, fault);
    if (fs == 0) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + fault;
        return program;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // GL only flags an attached shader for deletion and frees it with the program, so this serves
    // both link outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(id, length, nullptr, log.data());
        error = std::string(name) + " link: " + log.data();
        glDeleteProgram(id);
        return program;
    }
    // `error` is not cleared on success; Valid tells the outcome.
    program.id_ = id;
    return program;
}

}  // namespace unstack::render
