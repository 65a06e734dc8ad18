/*
 * Compiles a vertex and a fragment shader from a shared header, an optional prelude and a body,
 * then links them into one program. Build swaps the new program in only after every step has
 * worked, so a failed rebuild leaves the previous one usable. All calls, the destructor's
 * included, need the GL context to be current.
 */
#include "engine/render/backend/gl_program.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/backend/gl_api.h"

namespace engine::render_backend {
namespace {
// The reported length counts the terminating zero and is 0 without a log; at least one zero byte
// is allocated so the text always ends.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint Compile(GLenum stage, const char* name, const char* prelude, const char* body) {
    const GLuint shader = glCreateShader(stage);
    // GL joins the parts in this order. The header must stay first, because #version has to
    // precede the other code.
    const char* parts[] = {kShaderHeader, prelude ? prelude : "", body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error(Format("Renderer: the {0} {1} shader does not compile: {2}",
                          {name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false)}));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::~GlProgram() {
    Release();
}

void GlProgram::Release() {
    if (program != 0) glDeleteProgram(program);
    program = 0;
}

bool GlProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody,
                      const char* fragmentPrelude, const char* vertexPrelude) {
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    const GLuint vs = Compile(GL_VERTEX_SHADER, name, vertexPrelude, vertexBody);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, name, fragmentPrelude, fragmentBody);
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vs);
    glAttachShader(linked, fs);
    glLinkProgram(linked);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error(Format("Renderer: the {0} shaders do not link: {1}", {name, InfoLog(linked, true)}));
        glDeleteProgram(linked);
        return false;
    }
    if (program != 0) glDeleteProgram(program);
    // Uniform locations fetched from the old program do not carry over and must be looked up
    // again.
    program = linked;
    return true;
}

void GlProgram::Use() const {
    glUseProgram(program);
}

// Asks GL on each call and stores nothing, so callers should keep the result.
int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program, name);
}

}  // namespace engine::render_backend
