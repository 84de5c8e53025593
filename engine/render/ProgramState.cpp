/*
 * Pairs a program with named uniform values and texture keys, and shares such states between
 * drawables. `create` makes a private state; `getOrCreate` keeps one per program name and texture
 * key in a process-wide map, and checks it against `ProgramCache` at each request. Setting a
 * uniform on a shared state therefore changes it for every holder.
 */
#include "engine/render/ProgramState.h"

#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/ProgramCache.h"

namespace engine {

std::shared_ptr<ProgramState> ProgramState::create(const std::string& programName) {
  std::shared_ptr<const ShaderProgram> program = ProgramCache::instance().program(programName);
  if (!program) {
    IV_LOGW("ProgramState", "no shader program named \"%s\"", programName.c_str());
    return nullptr;
  }
  return std::make_shared<ProgramState>(program);
}

namespace {

std::map<std::pair<std::string, std::string>, std::shared_ptr<ProgramState>>& sharedStates() {
  static std::map<std::pair<std::string, std::string>, std::shared_ptr<ProgramState>> states;
  return states;
}

}  // namespace

std::shared_ptr<ProgramState> ProgramState::getOrCreate(const std::string& programName, const std::string& textureKey) {
  auto& states = sharedStates();
  const auto key = std::make_pair(programName, textureKey);
  const auto found = states.find(key);
  std::shared_ptr<const ShaderProgram> program = ProgramCache::instance().program(programName);
  // A program replaced in the cache gets a fresh state.
  if (found != states.end() && program && found->second->program_ == program) return found->second;
  // Also reached when the program has vanished from the cache: `create` then logs and gives null,
  // and an older entry stays in the map.
  std::shared_ptr<ProgramState> state = create(programName);
  if (!state) return nullptr;
  // An empty key leaves the sampler unset, but still counts as a key of its own in the map.
  if (!textureKey.empty()) state->setUniformTexture("u_texture", textureKey);
  // Overwrites a stale entry; drawables that hold the former state keep it, with its old program
  // and values.
  states[key] = state;
  return state;
}

void ProgramState::clearSharedStates() { sharedStates().clear(); }

ProgramState::ProgramState(std::shared_ptr<const ShaderProgram> program) : program_(std::move(program)) {}

const std::string& ProgramState::programName() const {
  // A static string, because the function returns a reference that must outlive the call.
  static const std::string none;
  return program_ ? program_->name() : none;
}

void ProgramState::setUniformFloat(const std::string& name, float value) {
  // Unused slots are zeroed so that equality depends on the set values alone. Setting a name again
  // replaces its component count as well.
  uniforms_[name] = Uniform{1, {value, 0.0f, 0.0f, 0.0f}};
}

void ProgramState::setUniformVec2(const std::string& name, float x, float y) {
  uniforms_[name] = Uniform{2, {x, y, 0.0f, 0.0f}};
}

void ProgramState::setUniformVec3(const std::string& name, float x, float y, float z) {
  uniforms_[name] = Uniform{3, {x, y, z, 0.0f}};
}

void ProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
  uniforms_[name] = Uniform{4, {x, y, z, w}};
}

// Texture keys live in their own map, so `hasUniform` and `uniform` do not see them.
void ProgramState::setUniformTexture(const std::string& name, const std::string& textureKey) {
  textures_[name] = textureKey;
}

ProgramState::Uniform ProgramState::uniform(const std::string& name) const {
  const auto found = uniforms_.find(name);
  // Zero components mark an unset uniform, which a stored value of 0 with one component does not.
  return found == uniforms_.end() ? Uniform{} : found->second;
}

std::string ProgramState::textureUniform(const std::string& name) const {
  const auto found = textures_.find(name);
  return found == textures_.end() ? std::string() : found->second;
}

}  // namespace engine
