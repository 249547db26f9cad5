// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace scenekit {

// A linked vertex + fragment program. Attribute locations are bound by name before linking, so
// vertex layouts can name them by number.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram() { release(); }
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False (with the compiler's or linker's words in `error`) when it does not build.
    bool build(const char* vertexSource, const char* fragmentSource,
               const std::vector<std::pair<unsigned, const char*>>& attributes, std::string& error);
    unsigned id() const { return id_; }
    int uniform(const char* name) const;

    void release();             // deletes the program (its context must be current)
    void forget() { id_ = 0; }  // the context is gone and the program with it

private:
    unsigned id_ = 0;
};

}  // namespace scenekit
