// The process-wide table of shader programs by key, with the built-in ones.
#include "engine/render/shader_program_cache.h"

namespace engine {

ShaderProgram* ShaderProgramCache::find(const std::string& key) const {
    auto it = programs_.find(key);
    return it == programs_.end() ? nullptr : it->second.get();
}

// A null program removes the key, so find() never meets an entry stored as null through here.
void ShaderProgramCache::add(const std::string& key, ShaderProgram* program) {
    if (!program) {
        programs_.erase(key);
        return;
    }
    programs_[key] = program;
}

void ShaderProgramCache::clear() {
    programs_.clear();
}

// Looks the key up first, so a program put there with add() is used in place of the built-in one.
// After clear() the next call makes a new object, while earlier holders keep theirs.
ShaderProgram* ShaderProgramCache::standardSprite() {
    if (ShaderProgram* p = find("standard_sprite")) return p;
    ShaderProgram* p =
        ShaderProgram::create(standardSpriteVertexShader(), standardSpriteFragmentShader());
    add("standard_sprite", p);
    return p;
}

ShaderProgram* ShaderProgramCache::standardColor() {
    if (ShaderProgram* p = find("standard_color")) return p;
    ShaderProgram* p =
        ShaderProgram::create(standardColorVertexShader(), standardColorFragmentShader());
    add("standard_color", p);
    return p;
}

}  // namespace engine
