// Shader programs shared by key, so each one is built once per process.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/ref.h"
#include "engine/core/service.h"
#include "engine/render/shader_program.h"

namespace engine {

class ShaderProgramCache : public Service<ShaderProgramCache> {
  public:
    ShaderProgram* find(const std::string& key) const;         // null when absent
    void add(const std::string& key, ShaderProgram* program);  // replaces an earlier one
    void clear();                                              // programs in use stay alive

    // The built-in programs, made on first request and kept under their keys.
    ShaderProgram* standardSprite();  // key "standard_sprite"
    ShaderProgram* standardColor();   // key "standard_color"

  private:
    std::unordered_map<std::string, RefPtr<ShaderProgram>> programs_;
};

}  // namespace engine
