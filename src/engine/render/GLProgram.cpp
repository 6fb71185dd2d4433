/*
 * Builds a GL program from two shader bodies: each is compiled behind a shared prelude, then both
 * are linked. Every failure path logs the driver's message, frees what was created and yields 0,
 * which GL never uses as the name of a program or shader.
 */
#include "engine/render/GLProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"

namespace Engine::GL {
namespace {
GLuint Compile(const char* name, GLenum kind, const char* body) {
    const std::string source = std::string(Shaders::kPrelude) + body;
    // Points into `source`, which must outlive the glShaderSource call; GL copies the text there.
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer message is cut to fit, still null-terminated.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("Shader '{}' ({}) does not compile: {}", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

unsigned CompileProgram(const char* name, const char* vertexBody, const char* fragmentBody) {
    // Both stages compile before either is checked, so one run reports the errors of both.
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("Shader '{}' does not link: {}", name, log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace Engine::GL
