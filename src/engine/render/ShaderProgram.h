#pragma once
/// A linked GL program from GLSL written to the common subset of GLSL 3.30 and GLSL ES 3.00;
/// the version line and precision statements are prepended here.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace ly {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    /// Compiles and links; false with the compiler's log in error.
    bool build(const char* vertexSrc, const char* fragmentSrc, std::string& error);
    void use() const { glUseProgram(program_); }
    /// Uniform location, looked up once (-1 when the program has none of that name).
    GLint loc(const char* name);
    GLuint id() const { return program_; }

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace ly
