// SPDX-License-Identifier: MIT
#include "scenekit/render/shader_program.h"

#include "scenekit/render/gl.h"

namespace scenekit {
namespace {

// Compiles and links a vertex and a fragment shader into one GL program and keeps its id. build
// goes through compile for each stage, and a failure at either stage or at linking puts the
// driver's log, fetched here, into the error text. An id of 0 means there is no program, which
// uniform and release both check. GL calls need the owning context to be current.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        if (isProgram)
            glGetProgramInfoLog(object, length, nullptr, text.data());
        else
            glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

// Returns 0 on failure with error filled in and the shader object already deleted, so the caller
// has nothing to clean up for that stage.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    if (!shader) {
        error = "glCreateShader failed";
        return 0;
    }
    // With no lengths given, GL reads the source up to its terminating null.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool ShaderProgram::build(const char* vertexSource, const char* fragmentSource,
                          const std::vector<std::pair<unsigned, const char*>>& attributes,
                          std::string& error) {
    // The old program goes first, so after a failed build the object holds none rather than the
    // previous one.
    release();
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // The vertex shader has already compiled and would leak here.
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bindings take effect only at the next link, so they must come before it.
    for (const auto& [location, name] : attributes) glBindAttribLocation(program, location, name);
    glLinkProgram(program);
    glDeleteShader(vs);  // the program keeps them while it lives
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // Stored only after a successful link, so id_ never names a program that failed.
    id_ = program;
    return true;
}

int ShaderProgram::uniform(const char* name) const {
    // GL silently ignores values set at location -1, so a missing uniform does no harm.
    return id_ ? glGetUniformLocation(id_, name) : -1;
}

void ShaderProgram::release() {
    if (id_) glDeleteProgram(id_);
    // Zeroing makes a second release, such as the destructor's, do nothing.
    id_ = 0;
}

}  // namespace scenekit
