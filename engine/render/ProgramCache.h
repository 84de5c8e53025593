#pragma once
// Shader programs by name. The built-in programs exist from the start; the
// game adds its own (created from a vertex and a fragment source) under names
// of its choosing. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "engine/render/ShaderProgram.h"

namespace engine {

class ProgramCache {
 public:
  // Built-in program names.
  static const char* const kPositionTextureColor;         // the standard sprite program
  static const char* const kPositionTextureColorNoMvp;    // same, without the model-view-projection matrix
  static const char* const kPositionColor;                // untextured shapes (colour layers, draw nodes)
  static const char* const kGrayScale;                    // the desaturated sprite program
  static const char* const kPositionTextureAlphaTest;     // stencils with an alpha threshold
  static const char* const kLabelOutline;                 // outlined text

  static ProgramCache& instance();

  // Null when no program has that name. Programs are shared, so a state that
  // holds one keeps it even after the cache replaces or drops that name.
  std::shared_ptr<const ShaderProgram> program(const std::string& name) const;
  // Adds (or replaces) a program; returns the stored program.
  std::shared_ptr<const ShaderProgram> addProgram(const std::string& name, const std::string& vertexSource,
                                  const std::string& fragmentSource);
  bool hasProgram(const std::string& name) const { return program(name) != nullptr; }
  // Drops the game's programs and restores the built-in set.
  void reset();

 private:
  ProgramCache();
  void addBuiltIns();

  std::map<std::string, std::shared_ptr<const ShaderProgram>> programs_;
};

}  // namespace engine
