/*
 * Fades sprites towards white by swapping their shader program and driving its "intensity" over
 * time. Initialising the action registers the programs, starting it gives them to the target's
 * sprites, each update sets the new intensity, and stopping or destroying it puts the standard
 * program back. These steps walk the same tree to the same depth, so what was changed is also what
 * is restored.
 */
#include "Common/component/BrightFromTo.h"

#include <functional>

#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/Texture2D.h"

// The two programs differ only in where the texel's alpha comes from.
#define IV_BRIGHTEN_HEAD            \
  "#ifdef GL_ES\n"                  \
  "precision lowp float;\n"         \
  "#endif\n"                        \
  "varying vec4 v_fragmentColor;\n" \
  "varying vec2 v_texCoord;\n"      \
  "uniform float intensity;\n"      \
  "uniform vec3 blendColor;\n"      \
  "void main() {\n"
// Mixes the texel's colour with blendColor and leaves alpha as it is; colour is multiplied by
// alpha on output. At intensity 0.5, an opaque red of 0.4 with blend 1 gives 0.2 + 0.5 = 0.7. At 1
// just a silhouette in blendColor remains.
#define IV_BRIGHTEN_TAIL                                                                                  \
  "  vec4 col = v_fragmentColor * texel;\n"                                                               \
  "  gl_FragColor = vec4(col.rgb * (1.0 - intensity) * col.a + blendColor * intensity * col.a, col.a);\n" \
  "}\n"

const char* const ccBrighten_frag =
    IV_BRIGHTEN_HEAD "  vec4 texel = texture2D(CC_Texture0, v_texCoord);\n" IV_BRIGHTEN_TAIL;

// ETC1 textures carry no alpha, so it is read from the red channel of a second texture.
const char* const ccBrightenEtc1_frag = IV_BRIGHTEN_HEAD
    "  vec4 texel = vec4(texture2D(CC_Texture0, v_texCoord).rgb, texture2D(CC_Texture1, "
    "v_texCoord).r);\n" IV_BRIGHTEN_TAIL;

#undef IV_BRIGHTEN_HEAD
#undef IV_BRIGHTEN_TAIL

const std::string BrightFromTo::SHADER_NAME_SPRITE_BLEND_COLOR = "ShaderSpriteBlendColor";
const std::string BrightFromTo::SHADER_NAME_SPRITE_BLEND_COLOR_ETC1 = "ShaderSpriteBlendColorEtc1";

namespace {

// Runs for each action made, hence the checks before adding. The vertex shader is borrowed from
// the standard program, so that it feeds the varyings the fragment code reads.
void registerPrograms() {
  engine::ProgramCache& programs = engine::ProgramCache::instance();
  const auto standard = programs.program(engine::ProgramCache::kPositionTextureColorNoMvp);
  const std::string vertex = standard ? standard->vertexSource() : std::string();
  if (!programs.hasProgram(BrightFromTo::SHADER_NAME_SPRITE_BLEND_COLOR)) {
    programs.addProgram(BrightFromTo::SHADER_NAME_SPRITE_BLEND_COLOR, vertex, ccBrighten_frag);
  }
  if (!programs.hasProgram(BrightFromTo::SHADER_NAME_SPRITE_BLEND_COLOR_ETC1)) {
    programs.addProgram(BrightFromTo::SHADER_NAME_SPRITE_BLEND_COLOR_ETC1, vertex, ccBrightenEtc1_frag);
  }
}

// Calls `visit` on the node when it is a sprite with a texture, then on its
// children one level shallower; nothing below depth 0.
void forSprites(engine::Node* node, int depth, const std::function<void(engine::Sprite&)>& visit) {
  // Depth 0 reaches the node alone, 1 its children as well, and a negative depth nothing. Nodes
  // that are not visited are still descended through; the texture check lets visitors use the
  // texture without testing it.
  if (!node || depth < 0) return;
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  if (sprite && sprite->getTexture()) visit(*sprite);
  for (engine::Node* child : node->getChildren()) forSprites(child, depth - 1, visit);
}

}  // namespace

BrightFromTo* BrightFromTo::create(float duration, float from, float to, int depth) {
  auto* action = new BrightFromTo();
  if (!action->initWithDuration(duration, from, to, depth)) {
    action->release();
    return nullptr;
  }
  action->autorelease();
  return action;
}

bool BrightFromTo::initWithDuration(float duration, float from, float to, int depth) {
  if (!IntervalAction::initWithDuration(duration)) return false;
  delta_ = to - from;
  from_ = from;
  depth_ = depth;
  // The programs must be known before startWithTarget asks for them by name.
  registerPrograms();
  return true;
}

// Covers an action destroyed while it still has a target, whose sprites would otherwise stay
// brightened.
BrightFromTo::~BrightFromTo() {
  if (target_) recoverNode(target_, depth_);
}

void BrightFromTo::startWithTarget(engine::Node* target) {
  IntervalAction::startWithTarget(target);
  startBrightenNode(target, from_, depth_);
}

void BrightFromTo::update(float t) {
  // From 0.2 to 0.8, t = 0.5 gives 0.5.
  if (target_) brightenNode(target_, from_ + t * delta_, depth_);
}

void BrightFromTo::stop() {
  // Restores before the base class stops, while target_ still names the node. The end brightness
  // therefore does not outlast the action.
  if (target_) recoverNode(target_, depth_);
  IntervalAction::stop();
}

void BrightFromTo::startBrightenNode(engine::Node* node, float value, int depth) {
  forSprites(node, depth, [value](engine::Sprite& sprite) {
    const engine::Texture2D* texture = sprite.getTexture();
    const std::string& program =
        texture->getAlphaTexture() ? SHADER_NAME_SPRITE_BLEND_COLOR_ETC1 : SHADER_NAME_SPRITE_BLEND_COLOR;
    std::shared_ptr<engine::ProgramState> state = engine::ProgramState::getOrCreate(program, texture->getKey());
    if (!state) return;
    state->setUniformFloat("intensity", value);
    // The blend colour is set here once, to white; later updates change the intensity alone.
    state->setUniformVec3("blendColor", 1.0f, 1.0f, 1.0f);
    sprite.setProgramState(state);
  });
}

// Expects startBrightenNode to have run on the same nodes; it does not assign the program itself,
// so a sprite added later does not get it here.
void BrightFromTo::brightenNode(engine::Node* node, float value, int depth) {
  forSprites(node, depth, [value](engine::Sprite& sprite) {
    if (const std::shared_ptr<engine::ProgramState> state = sprite.getProgramState()) {
      state->setUniformFloat("intensity", value);
    }
  });
}

// Assigns the standard program rather than one remembered from before, so a sprite that had a
// special program does not get that one back.
void BrightFromTo::recoverNode(engine::Node* node, int depth) {
  forSprites(node, depth, [](engine::Sprite& sprite) {
    sprite.setProgramState(engine::ProgramState::getOrCreate(engine::ProgramCache::kPositionTextureColorNoMvp,
                                                             sprite.getTexture()->getKey()));
  });
}
