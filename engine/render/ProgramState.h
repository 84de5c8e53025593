#pragma once
// The state one drawable draws with: a program and its uniform values. Kept as
// plain data so the recording renderer can copy it into each draw command and
// tests can read "intensity" or "blendColor" back.
#include <array>
#include <map>
#include <memory>
#include <string>

namespace engine {

class ShaderProgram;

class ProgramState {
 public:
  struct Uniform {
    int components = 0;              // 1 float, 2 vec2, 3 vec3, 4 vec4
    std::array<float, 4> values{};   // unused components are 0
    bool operator==(const Uniform& other) const {
      return components == other.components && values == other.values;
    }
  };

  // Null when the cache has no program of that name.
  static std::shared_ptr<ProgramState> create(const std::string& programName);
  // The one state kept for (program, texture key): drawables of one texture
  // that ask for the same program share it, uniform values included. Null
  // when there is no such program.
  static std::shared_ptr<ProgramState> getOrCreate(const std::string& programName, const std::string& textureKey);
  // Forgets the kept states (the game's programs were replaced).
  static void clearSharedStates();
  explicit ProgramState(std::shared_ptr<const ShaderProgram> program);

  const ShaderProgram* program() const { return program_.get(); }
  const std::string& programName() const;

  void setUniformFloat(const std::string& name, float value);
  void setUniformVec2(const std::string& name, float x, float y);
  void setUniformVec3(const std::string& name, float x, float y, float z);
  void setUniformVec4(const std::string& name, float x, float y, float z, float w);
  void setUniformTexture(const std::string& name, const std::string& textureKey);

  bool hasUniform(const std::string& name) const { return uniforms_.count(name) != 0; }
  // The stored value, or a zero-component uniform when unset.
  Uniform uniform(const std::string& name) const;
  const std::map<std::string, Uniform>& uniforms() const { return uniforms_; }
  // Texture key bound to a sampler uniform, "" when none.
  std::string textureUniform(const std::string& name) const;

  bool operator==(const ProgramState& other) const {
    return program_ == other.program_ && uniforms_ == other.uniforms_ && textures_ == other.textures_;
  }

 private:
  std::shared_ptr<const ShaderProgram> program_;
  std::map<std::string, Uniform> uniforms_;
  std::map<std::string, std::string> textures_;
};

}  // namespace engine
