#pragma once
// One seat's head of the ready check: the player's head picture with its
// frame, a not-ready mask, and a ready mark with its looping light. A reset
// head hides the picture and shows the not-ready mask.
#include "Common/component/EffectsLayer.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/MatchRoomPlayer.h"

namespace engine {
class Sprite;
}  // namespace engine
class PlayerHeadUI;

class PrepareHead : public EffectsLayer,
                    public engine::LayoutMemberAssigner,
                    public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "PrepareHead";
  static constexpr const char* kLayout = "ccbi/panel/PrepareUI/PrepareLeftHead.ccbi";
  static constexpr float kSize = 128.0f;
  static constexpr int kReadyEffectTag = 10;
  static constexpr const char* kEffectSheet = "panel/prepareUIEffect%d.plist";
  static constexpr int kEffectSheets = 2;
  static constexpr const char* kReadyFrames = "prepareUIEffect_readyAnimation/%d.png";
  static constexpr float kFrameSeconds = 0.08f;

  // A new head (the flag is not used); null when its layout cannot be read.
  static PrepareHead* showUI(bool left);
  // Loads the numbered effect sheets.
  static void loadEffectSheets();

  virtual bool onAssignCCBMenuItemSelector(engine::Object* target, const char* selectorName);
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Head hidden, not-ready mask shown, ready mask hidden.
  void initHead();
  // A record whose id is below 1 resets the head (the flag is not used).
  void setPlayerInfo(const MatchRoomPlayer& player, bool left = true);
  void setPlayerReady(bool ready);

  PlayerHeadUI* getHead() const { return m_pHead; }
  engine::Sprite* getNotReadyMask() const { return m_notReadyMask; }
  engine::Sprite* getReadyMask() const { return m_readyMask; }
  engine::Sprite* getReadyEffect() const { return m_readyEffect; }

 private:
  PlayerHeadUI* m_pHead = nullptr;
  engine::Sprite* m_notReadyMask = nullptr;
  engine::Sprite* m_readyMask = nullptr;
  engine::Sprite* m_readyEffect = nullptr;
};

class PrepareHeadLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
