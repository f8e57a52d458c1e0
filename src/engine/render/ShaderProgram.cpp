/*
 * Turns a pair of GLSL sources into a linked program and remembers where its uniforms are.
 * Building compiles each stage behind the version prelude, then links, and stops at the first
 * failing step with the GL objects made so far deleted. Uniform lookups only make sense after a
 * successful build, and building, looking up and destroying a built program need its GL context
 * current.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

namespace ly {
namespace {

const char* prelude() {
    // An ES context takes the ES version line; desktop GL takes 3.30 core. Everything after
    // it is written once for both.
    // Asked each time: one process may draw into a desktop context and later an ES one.
    return !epoxy_is_desktop_gl() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                "precision highp sampler2DShadow;\n"
              : "#version 330 core\n";
}

GLuint compile(GLenum kind, const char* src, std::string& error) {
    GLuint s = glCreateShader(kind);
    const char* parts[] = {prelude(), src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint n = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
        // The extra zeroed byte keeps the text terminated and yields an empty string when the
        // driver reports a log length of 0.
        std::vector<char> log(size_t(n) + 1);
        glGetShaderInfoLog(s, n, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const char* vertexSrc, const char* fragmentSrc, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSrc, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSrc, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The program keeps its attached shaders alive, so these calls only mark them; they go away
    // together with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

GLint ShaderProgram::loc(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint l = glGetUniformLocation(program_, name);
    // A result of -1 is stored too, so a uniform the GLSL compiler dropped costs a single query.
    locations_.emplace(name, l);
    return l;
}

} // namespace ly
