// Loads a particle file, steps its emitter every frame and queues one quad a particle.
#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/file_system.h"
#include "engine/storage/plist.h"

namespace engine {

namespace {

// Our particle files are a few kilobytes; anything far larger is not one of them.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
constexpr int kDotSide = 32;  // pixels

// The soft white dot drawn when a file names no picture. Shared while any system shows it and
// gone with the last one, so it never outlives the scenes that use it.
class SoftDot : public Texture {
  public:
    // Hands out the dot that is already alive, or builds one. The new dot is autoreleased and
    // current_ is a plain pointer that holds no reference, so a caller must keep its own before
    // the pool drains; initWithFile does so by storing the result in texture_.
    static Texture* shared() {
        if (current_) return current_;
        auto* dot = new SoftDot();
        if (!dot->init(makeImage(), {})) {
            // current_ is not set yet at this point, so a failed dot is never handed out and the
            // next call tries again.
            dot->release();
            return nullptr;
        }
        dot->autorelease();
        current_ = dot;
        return dot;
    }
    ~SoftDot() override {
        // Without this, shared() would return a dangling pointer after the last user is gone. The
        // comparison leaves current_ alone when the dying dot is one that failed init.
        if (current_ == this) current_ = nullptr;
    }

  private:
    static Image makeImage() {
        Image image;
        image.width = image.height = kDotSide;
        image.pixels.resize(kDotSide * kDotSide * 4);
        // Pixel indices run from 0 to 31, so the middle lies between two pixels at 15.5 and the
        // dot comes out symmetric.
        const float centre = (kDotSide - 1) / 2.0f;
        for (int y = 0; y < kDotSide; ++y) {
            for (int x = 0; x < kDotSide; ++x) {
                // Distance as a share of the radius of 16 pixels. Pixel (15, 15) is 0.707 pixels
                // off centre, so d is 0.044, a is 0.956 and the stored value is 233. A corner has
                // d of about 1.37, which the clamp turns into fully transparent. Squaring a makes
                // the rim fade out softly.
                const float d = std::hypot(x - centre, y - centre) / (kDotSide / 2.0f);
                const float a = std::clamp(1 - d, 0.0f, 1.0f);
                const auto v = static_cast<std::uint8_t>(std::lround(a * a * 255));
                std::uint8_t* p = &image.pixels[(y * kDotSide + x) * 4];
                p[0] = p[1] = p[2] = p[3] = v;  // premultiplied white
            }
        }
        return image;
    }
    static inline SoftDot* current_ = nullptr;
};

// On failure `error` holds a phrase that loadSettings puts in brackets in its log line. An empty
// file succeeds with empty `bytes` and is left to the parser.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "it cannot be opened";
        return false;
    }
    in.seekg(0, std::ios::end);
    // A failed tellg gives -1, which turns into a huge unsigned number, so the size check refuses
    // it before anything is allocated.
    const auto size = static_cast<std::uintmax_t>(in.tellg());
    if (size > kMaxFileBytes) {
        error = std::to_string(size) + " bytes, more than a particle file holds";
        return false;
    }
    in.seekg(0);
    bytes.resize(static_cast<std::size_t>(size));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        error = "it cannot be read";
        return false;
    }
    return true;
}

// Clamps before scaling, because a value above 1 would wrap in eight bits: 1.2 would give 306 and
// be stored as 50. Rounds to nearest, so 0.5 becomes 128.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return makeAutoreleased<ParticleSystem>(&ParticleSystem::initWithFile, plistFile);
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// Fails only when the node itself cannot be set up. An unusable file still succeeds, with settings
// that never emit.
bool ParticleSystem::initWithFile(const std::string& plistFile) {
    if (!Node::init()) return false;
    file_ = plistFile;
    const ParticleSettings settings = loadSettings();
    // Built in place because an emitter cannot be copied. It keeps its own copy of the settings,
    // so the local one may go.
    emitter_.emplace(settings, random32(), &ParticleBudget::shared());
    if (!settings.texture.empty()) texture_ = TextureCache::instance().load(settings.texture);
    // Covers both a file that names no picture and a picture that did not load.
    if (!texture_) texture_ = SoftDot::shared();
    state_ = ProgramState::create(ShaderProgramCache::instance().standardSprite());
    updateEveryFrame(true);
    return true;
}

ParticleSettings ParticleSystem::loadSettings() {
    const std::string path = FileSystem::instance().assetPath(file_);
    if (path.empty()) {
        ENGINE_WARN("particle file \"%s\" is missing; the emitter stays empty", file_.c_str());
        return silentParticleSettings();
    }
    std::string bytes, error;
    PlistValue root;
    // Parsing runs only after a successful read, so `error` comes from whichever step failed.
    if (!readWholeFile(path, bytes, error) || !parsePlist(bytes, root, error)) {
        ENGINE_WARN("particle file \"%s\" cannot be used (%s); the emitter stays empty",
                    file_.c_str(), error.c_str());
        return silentParticleSettings();
    }
    std::vector<std::string> problems;
    ParticleSettings settings = particleSettingsFrom(root, problems);
    if (!problems.empty()) {
        std::string all;
        for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
        ENGINE_WARN("particle file \"%s\" was repaired: %s", file_.c_str(), all.c_str());
    }
    return settings;
}

// The node's origin in world space is passed each frame, and particles born in this step remember
// it as their birthOrigin.
void ParticleSystem::update(float dt) {
    if (emitter_) emitter_->update(dt, toWorldSpace({0, 0}));
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!emitter_ || !texture_ || !state_) return;
    for (const Particle& p : emitter_->particles())
        renderer.drawQuad(texture_.get(), state_.get(), quadFor(p, toWorld));
}

// Needs an emitter, so initWithFile must have run. An index past the live particles throws from
// at(), and an index may name another particle after an update, since the emitter fills gaps with
// its last one.
Quad ParticleSystem::particleQuad(std::size_t index) const {
    return quadFor(emitter_->particles().at(index), toWorldTransform());
}

Quad ParticleSystem::quadFor(const Particle& p, const AffineTransform& toWorld) const {
    constexpr float kRadians = 3.14159265358979f / 180.0f;
    // Corner offsets of a unit quad in strip order and their texture coordinates (v = 0 on top).
    constexpr float kCorner[4][4] = {{-1, -1, 0, 1}, {1, -1, 1, 1}, {-1, 1, 0, 0}, {1, 1, 1, 0}};
    const ParticleSettings& settings = emitter_->settings();
    // Free particles stay where they were born: undo the emitter's travel since their birth.
    const Vec2 shift = settings.movement == ParticleSettings::Movement::Free
                           ? p.birthOrigin - toWorld.apply({0, 0})
                           : Vec2{};
    const float half = p.size / 2;
    const float c = std::cos(p.rotation * kRadians), s = std::sin(p.rotation * kRadians);
    // Half the cosine and sine in steps of 2^-20, a millionth of the picture: every sum below is
    // then exact in a float, and the texture coordinates change by exactly the same along both
    // of the quad's opposite sides. Only then does a software driver fill it as one rectangle.
    constexpr float kStep = 1.0f / (1 << 20);
    const float halfC = std::round(c / 2 / kStep) * kStep;
    const float halfS = std::round(s / 2 / kStep) * kStep;
    const float a = p.color.a * displayedOpacity() / 255.0f;
    const Color3B tint = displayedColor();
    // Premultiplied; additive light keeps its colour but covers nothing (alpha 0).
    const Color4B color{channel(p.color.r * a * tint.r / 255),
                        channel(p.color.g * a * tint.g / 255),
                        channel(p.color.b * a * tint.b / 255),
                        settings.blendAdditive ? std::uint8_t{0} : channel(a)};
    // A round picture stays inside its square however it turns, so its quad stands upright and
    // the texture coordinates turn the other way round the picture's centre: every pixel shows
    // the texel it did, and a software driver fills an upright rectangle for much less than two
    // turned triangles.
    const bool upright = texture_ && texture_->isRound();
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        const float kx = kCorner[i][0], ky = kCorner[i][1];
        QuadVertex& corner = quad.corners[i];
        // Rotation is clockwise, as everywhere in the engine.
        if (upright) {
            corner.position = toWorld.apply({p.position.x + kx * half, p.position.y + ky * half});
            corner.u = 0.5f + kx * halfC - ky * halfS;
            corner.v = 0.5f - kx * halfS - ky * halfC;
        } else {
            const float x = kx * half, y = ky * half;
            corner.position =
                toWorld.apply({p.position.x + x * c + y * s, p.position.y - x * s + y * c});
            corner.u = kCorner[i][2];
            corner.v = kCorner[i][3];
        }
        corner.position = corner.position + shift;
        corner.color = color;
    }
    return quad;
}

}  // namespace engine
