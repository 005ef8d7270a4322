// A GL ES 2 shader program built from vertex and fragment source, and the standard sprite shaders.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/ref.h"

namespace engine {

// The inputs a standard shader may have: the attributes in the slots every program binds them to,
// and the two uniforms the renderer sets at each draw.
enum class StandardAttribute { Position, TexCoord, Color };
constexpr int kStandardAttributeCount = 3;

// Where a linked program keeps the standard inputs; -1 for one it lacks or optimised away.
struct StandardLocations {
    int projection = -1;                                     // u_projection
    int texture = -1;                                        // u_texture
    int attributes[kStandardAttributeCount] = {-1, -1, -1};  // by StandardAttribute

    int attribute(StandardAttribute a) const { return attributes[static_cast<int>(a)]; }
};

// The program keeps its sources and builds itself in the current GL context on first use (again
// after the context changed). Compile and link errors go to the log with GL's info log; a program
// that failed is still an object and simply draws nothing.
class ShaderProgram : public Ref {
  public:
    static ShaderProgram* create(const std::string& vertexSource,
                                 const std::string& fragmentSource);

    // Builds when needed and makes the program current; false without a context or when broken.
    bool use();
    // -1 when absent, optimised away, broken or without a context. Cached per build.
    int uniformLocation(const std::string& name);
    int attributeLocation(const std::string& name);
    bool isLinked() const { return linked_; }  // as of the last build
    // Looked up once at each link, so valid after a use() that returned true; all -1 otherwise.
    const StandardLocations& standardLocations() const { return standard_; }
    std::uint32_t glName() const { return name_; }

    bool init(const std::string& vertexSource, const std::string& fragmentSource);
    ShaderProgram();
    ~ShaderProgram() override;

  private:
    // glGetUniformLocation's and glGetAttribLocation's shape.
    using LocationLookup = int (*)(std::uint32_t program, const char* name);
    bool build();
    void forget();
    int cachedLocation(std::unordered_map<std::string, int>& cache, const std::string& name,
                       LocationLookup lookUp);

    std::string vertexSource_, fragmentSource_;
    std::uint32_t name_ = 0;
    std::uint64_t generation_ = 0;
    bool linked_ = false;
    bool triedThisGeneration_ = false;
    std::unordered_map<std::string, int> uniforms_, attributes_;
    StandardLocations standard_;
};

// The vertex shader every sprite uses: world-space a_position (design units), a_texCoord and
// a_color (premultiplied); applies only u_projection and passes v_texCoord and v_color on.
const char* standardSpriteVertexShader();
// Samples u_texture (unit 0) at v_texCoord and multiplies by v_color; mediump by default.
const char* standardSpriteFragmentShader();
// Flat premultiplied colour (a_position, a_color; u_projection): fades and plain rectangles.
const char* standardColorVertexShader();
const char* standardColorFragmentShader();

}  // namespace engine
