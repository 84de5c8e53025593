/*
 * Keeps shader programs in one map from name to shared, immutable program. The constructor fills
 * it with the built-in set, and `reset` empties it and fills it again through the same
 * `addBuiltIns`. Each `addProgram` makes a new object, even for a known name and equal sources.
 * `ProgramState::getOrCreate` compares program pointers, so such a replacement is what makes it
 * build a fresh state.
 */
#include "engine/render/ProgramCache.h"

namespace engine {
namespace {

// The standard sources. They document what a GPU build would compile; here
// only their names matter.
const char* const kSpriteVertex =
    "attribute vec4 a_position; attribute vec2 a_texCoord; attribute vec4 a_color;\n"
    "uniform mat4 u_MVPMatrix; varying vec4 v_color; varying vec2 v_texCoord;\n"
    "void main() { gl_Position = u_MVPMatrix * a_position; v_color = a_color; v_texCoord = a_texCoord; }\n";
// The position passes through untouched, so the vertices must already be in clip space.
const char* const kSpriteVertexNoMvp =
    "attribute vec4 a_position; attribute vec2 a_texCoord; attribute vec4 a_color;\n"
    "varying vec4 v_color; varying vec2 v_texCoord;\n"
    "void main() { gl_Position = a_position; v_color = a_color; v_texCoord = a_texCoord; }\n";
const char* const kSpriteFragment =
    "varying vec4 v_color; varying vec2 v_texCoord; uniform sampler2D u_texture;\n"
    "void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }\n";
const char* const kColorVertex =
    "attribute vec4 a_position; attribute vec4 a_color; uniform mat4 u_MVPMatrix; varying vec4 v_color;\n"
    "void main() { gl_Position = u_MVPMatrix * a_position; v_color = a_color; }\n";
const char* const kColorFragment = "varying vec4 v_color; void main() { gl_FragColor = v_color; }\n";
// The weights add up to 1, so white stays white, while a pure green texel becomes grey 0.587. The
// texel's alpha is kept.
const char* const kGrayFragment =
    "varying vec4 v_color; varying vec2 v_texCoord; uniform sampler2D u_texture;\n"
    "void main() { vec4 c = texture2D(u_texture, v_texCoord);\n"
    "  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n"
    "  gl_FragColor = v_color * vec4(grey, grey, grey, c.a); }\n";
// The comparison includes equality: a threshold of 0 still discards fully transparent texels.
const char* const kAlphaTestFragment =
    "varying vec4 v_color; varying vec2 v_texCoord; uniform sampler2D u_texture; uniform float u_alpha_value;\n"
    "void main() { vec4 c = texture2D(u_texture, v_texCoord); if (c.a <= u_alpha_value) discard;\n"
    "  gl_FragColor = v_color * c; }\n";
// The texture's alpha weighs the text colour and its red channel weighs the effect colour in what
// the alpha leaves over. At alpha 1 only the text colour shows; at alpha 0 and red 1, only the
// effect colour.
const char* const kOutlineFragment =
    "varying vec4 v_color; varying vec2 v_texCoord; uniform sampler2D u_texture;\n"
    "uniform vec4 u_effectColor; uniform vec4 u_textColor;\n"
    "void main() { vec4 s = texture2D(u_texture, v_texCoord);\n"
    "  gl_FragColor = v_color * (u_textColor * s.a + u_effectColor * (1.0 - s.a) * s.r); }\n";

}  // namespace

const char* const ProgramCache::kPositionTextureColor = "ShaderPositionTextureColor";
const char* const ProgramCache::kPositionTextureColorNoMvp = "ShaderPositionTextureColor_noMVP";
const char* const ProgramCache::kPositionColor = "ShaderPositionColor";
const char* const ProgramCache::kGrayScale = "ShaderUIGrayScale";
const char* const ProgramCache::kPositionTextureAlphaTest = "ShaderPositionTextureColorAlphaTest";
const char* const ProgramCache::kLabelOutline = "ShaderLabelOutline";

// Built on the first call, so the built-ins are in place before any caller can look up a name.
ProgramCache& ProgramCache::instance() {
  static ProgramCache cache;
  return cache;
}

ProgramCache::ProgramCache() { addBuiltIns(); }

void ProgramCache::addBuiltIns() {
  addProgram(kPositionTextureColor, kSpriteVertex, kSpriteFragment);
  addProgram(kPositionTextureColorNoMvp, kSpriteVertexNoMvp, kSpriteFragment);
  addProgram(kPositionColor, kColorVertex, kColorFragment);
  // Unlike the other textured effects below, this one pairs with the vertex source that applies no
  // matrix.
  addProgram(kGrayScale, kSpriteVertexNoMvp, kGrayFragment);
  addProgram(kPositionTextureAlphaTest, kSpriteVertex, kAlphaTestFragment);
  addProgram(kLabelOutline, kSpriteVertex, kOutlineFragment);
}

std::shared_ptr<const ShaderProgram> ProgramCache::program(const std::string& name) const {
  const auto found = programs_.find(name);
  return found == programs_.end() ? nullptr : found->second;
}

// Replacing a name changes only the map entry; holders of the former program keep that object
// alive.
std::shared_ptr<const ShaderProgram> ProgramCache::addProgram(const std::string& name, const std::string& vertexSource,
                                              const std::string& fragmentSource) {
  auto stored = std::make_shared<const ShaderProgram>(name, vertexSource, fragmentSource);
  programs_[name] = stored;
  return stored;
}

// The built-ins become new objects too, so states shared before the reset no longer match and are
// rebuilt at their next request.
void ProgramCache::reset() {
  programs_.clear();
  addBuiltIns();
}

}  // namespace engine
