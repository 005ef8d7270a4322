// Shader programs: compiled and linked in the current GL context, rebuilt after it changes.
#include "engine/render/shader_program.h"

#include <GLES2/gl2.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"

namespace engine {

namespace {

// High precision where the fragment stage has it, medium where it does not (GL ES 2 need not
// offer it). Medium precision may keep texture coordinates only to about a 2000th, half a texel
// across a picture as wide as the screen, where a pixel drawn from its nearest texel must find
// the very one it lands on. The software driver also shades it a fifth slower, converting values
// to half floats and back. Samplers are low precision unless told, and so convert what they read;
// at high precision the software driver can draw an upright sprite on its fast rectangle path.
constexpr const char* kFragmentPrecision = R"(#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
precision highp sampler2D;
#else
precision mediump float;
#endif)";

// The sprite attributes keep fixed slots, so every program built here lays them out alike.
constexpr struct {
    StandardAttribute slot;
    const char* name;
} kAttributeSlots[] = {{StandardAttribute::Position, "a_position"},
                       {StandardAttribute::TexCoord, "a_texCoord"},
                       {StandardAttribute::Color, "a_color"}};
static_assert(std::size(kAttributeSlots) == kStandardAttributeCount);

// Asks GL for the length of the log first, then reads that many bytes. GL counts the terminating
// zero in the length, so 1 means an empty log and is answered like 0.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

// Returns a shader name the caller has to delete, or 0 once GL's message is logged. A shader that
// fails is deleted here, so build() has only non-zero names to release.
GLuint compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    if (!shader) return 0;
    const char* text = source.c_str();
    // With null for the lengths GL reads up to the terminating zero. It copies the source, so the
    // string need not outlive the call.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        ENGINE_WARN("%s shader does not compile: %s",
                    kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                    infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram* ShaderProgram::create(const std::string& vertexSource,
                                     const std::string& fragmentSource) {
    return makeAutoreleased<ShaderProgram>(vertexSource, fragmentSource);
}

ShaderProgram::ShaderProgram() = default;

ShaderProgram::~ShaderProgram() {
    // A name counts only in the context generation build() recorded. In another context the same
    // number could belong to a different program, so it is left alone there.
    if (name_ && glContextCurrent() && generation_ == glContextGeneration()) glDeleteProgram(name_);
}

// Returns true even when the build fails or has to wait for a context: the sources are stored
// first, and use() works from them later.
bool ShaderProgram::init(const std::string& vertexSource, const std::string& fragmentSource) {
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    if (glContextCurrent()) build();
    return true;
}

void ShaderProgram::forget() {
    name_ = 0;
    linked_ = false;
    uniforms_.clear();
    attributes_.clear();
    standard_ = {};
}

bool ShaderProgram::build() {
    forget();
    generation_ = glContextGeneration();
    triedThisGeneration_ = true;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource_);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource_);
    GLuint program = (vs && fs) ? glCreateProgram() : 0;
    if (program) {
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        for (const auto& a : kAttributeSlots)
            glBindAttribLocation(program, static_cast<GLuint>(a.slot), a.name);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            ENGINE_WARN("shader program does not link: %s", infoLog(program, true).c_str());
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    name_ = program;
    linked_ = program != 0;
    // Looked up here and only here: a program made again in a new context finds them afresh, and
    // no draw asks GL for a name.
    if (linked_) {
        standard_.projection = glGetUniformLocation(program, "u_projection");
        standard_.texture = glGetUniformLocation(program, "u_texture");
        for (const auto& a : kAttributeSlots)
            standard_.attributes[static_cast<int>(a.slot)] = glGetAttribLocation(program, a.name);
    }
    return linked_;
}

bool ShaderProgram::use() {
    if (!glContextCurrent()) return false;
    // A broken program is tried once a context, so its errors are logged once, not every frame.
    if (generation_ != glContextGeneration() || !triedThisGeneration_) build();
    if (!linked_) return false;
    glUseProgram(name_);
    return true;
}

int ShaderProgram::uniformLocation(const std::string& name) {
    return cachedLocation(uniforms_, name, glGetUniformLocation);
}

int ShaderProgram::attributeLocation(const std::string& name) {
    return cachedLocation(attributes_, name, glGetAttribLocation);
}

int ShaderProgram::cachedLocation(std::unordered_map<std::string, int>& cache,
                                  const std::string& name, LocationLookup lookUp) {
    if (!glContextCurrent() || generation_ != glContextGeneration() || !linked_) return -1;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    const int location = lookUp(name_, name.c_str());
    cache.emplace(name, location);
    return location;
}

// The colour comes before the texture coordinates, so each has a slot of its own. Declared after
// them, the driver packs them into one, and the software driver's fast rectangle path then reads
// the wrong colours.
const char* standardSpriteVertexShader() {
    return R"(attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";
}

const char* standardSpriteFragmentShader() {
    static const std::string source = std::string(kFragmentPrecision) + R"(
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";
    return source.c_str();
}

const char* standardColorVertexShader() {
    return R"(attribute vec2 a_position;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec4 v_color;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
}
)";
}

const char* standardColorFragmentShader() {
    static const std::string source = std::string(kFragmentPrecision) + R"(
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";
    return source.c_str();
}

}  // namespace engine
