// GlProgram: one compiled and linked shader pair, with its uniform locations looked up once.
// Private to the render backend.
#pragma once

#include <cstdint>
#include <string>

namespace engine::render_backend {

// The first line of every shader. ES 3.0 would use "#version 300 es"; the bodies are written to
// compile under both (explicit precision, attribute locations in the source, no ES-only syntax).
inline constexpr const char* kShaderHeader =
    "#version 330 core\nprecision highp float;\nprecision highp int;\n";

class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; false with the compiler's log in the error log. `name` names it there.
    // `fragmentPrelude` and `vertexPrelude` (may be null) go between the header and the body.
    bool Build(const char* name, const char* vertexBody, const char* fragmentBody,
               const char* fragmentPrelude = nullptr, const char* vertexPrelude = nullptr);
    void Use() const;
    // Deletes the program (a later Build makes a new one).
    void Release();
    // -1 when the program has no such active uniform (the GL ignores writes to -1).
    int Uniform(const char* name) const;
    unsigned int Id() const { return program; }

  private:
    unsigned int program = 0;
};

}  // namespace engine::render_backend
