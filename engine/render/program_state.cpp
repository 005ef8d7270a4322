// Per-node uniform values and callbacks, applied just before the node is drawn.
#include "engine/render/program_state.h"

#include <GLES2/gl2.h>

#include <utility>
#include <vector>

#include "engine/render/shader_program.h"

namespace engine {

// Keeps a program with its named floats, callbacks and two drawing hints, all in one block that
// exists only once init has been given a program. Until then setters do nothing and getters answer
// null or false. Setters only store; apply binds the program, uploads the floats and then runs the
// callbacks. drawsLike compares two states by the same stored values.
struct ProgramState::Impl {
    RefPtr<ShaderProgram> program;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, UniformCallback>> callbacks;
    bool keepsOpaqueTexelsOpaque = false;
    bool samplesOnlyItsTexCoord = false;
};

ProgramState* ProgramState::create(ShaderProgram* program) {
    return makeAutoreleased<ProgramState>(program);
}

ProgramState::ProgramState() = default;

ProgramState::~ProgramState() {
    delete impl_;
}

// Meant to run once: a second call would replace the block without freeing the first.
bool ProgramState::init(ShaderProgram* program) {
    if (!program) return false;
    impl_ = new Impl;
    impl_->program = program;
    return true;
}

ShaderProgram* ProgramState::program() const {
    return impl_ ? impl_->program.get() : nullptr;
}

void ProgramState::setFloat(const std::string& uniform, float value) {
    if (!impl_) return;
    // One entry a name, found by a linear search; drawsLike relies on names not repeating.
    for (auto& [name, v] : impl_->floats) {
        if (name == uniform) {
            v = value;
            return;
        }
    }
    impl_->floats.emplace_back(uniform, value);
}

void ProgramState::setUniformCallback(const std::string& uniform, UniformCallback callback) {
    if (!impl_) return;
    for (auto& [name, cb] : impl_->callbacks) {
        if (name == uniform) {
            cb = std::move(callback);
            return;
        }
    }
    impl_->callbacks.emplace_back(uniform, std::move(callback));
}

bool ProgramState::drawsLike(const ProgramState& other) const {
    if (this == &other) return true;
    if (!impl_ || !other.impl_ || impl_->program != other.impl_->program) return false;
    // A registered name counts even when its callback is empty.
    if (!impl_->callbacks.empty() || !other.impl_->callbacks.empty()) return false;
    if (impl_->floats.size() != other.impl_->floats.size()) return false;
    // Order does not matter: with equal counts and no repeated names, finding each pair in the
    // other list means both hold the same set. A NaN value equals nothing, so it never matches.
    for (const auto& [name, value] : impl_->floats) {
        bool matched = false;
        for (const auto& [otherName, otherValue] : other.impl_->floats)
            matched = matched || (otherName == name && otherValue == value);
        if (!matched) return false;
    }
    return true;
}

void ProgramState::setKeepsOpaqueTexelsOpaque(bool keeps) {
    if (impl_) impl_->keepsOpaqueTexelsOpaque = keeps;
}

bool ProgramState::keepsOpaqueTexelsOpaque() const {
    return impl_ && impl_->keepsOpaqueTexelsOpaque;
}

void ProgramState::setSamplesOnlyItsTexCoord(bool only) {
    if (impl_) impl_->samplesOnlyItsTexCoord = only;
}

bool ProgramState::samplesOnlyItsTexCoord() const {
    return impl_ && impl_->samplesOnlyItsTexCoord;
}

void ProgramState::apply() {
    // glUniform1f writes to the program in use, so binding comes first, and nothing is uploaded
    // when it fails.
    if (!impl_ || !impl_->program->use()) return;
    ShaderProgram* program = impl_->program.get();
    for (const auto& [name, value] : impl_->floats) {
        glUniform1f(program->uniformLocation(name), value);
    }
    // A callback may register callbacks again; it runs from its own copy so that stays safe.
    for (std::size_t i = 0; i < impl_->callbacks.size(); ++i) {
        // The index and the size read afresh each turn hold up when a callback adds entries; an
        // added one runs in this same pass.
        UniformCallback callback = impl_->callbacks[i].second;
        // Setting an empty callback is thus a way to switch one off.
        if (callback) callback(program, program->uniformLocation(impl_->callbacks[i].first));
    }
}

}  // namespace engine
