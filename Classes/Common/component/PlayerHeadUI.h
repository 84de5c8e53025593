#pragma once
// A player's head: background, head picture, head frame and an effect slot,
// read from "ccbi/panel/commonUI/PlayerHeadUI.ccbi" and scaled so that the
// frame fills the widget's width. The layout reader makes it for layouts that
// name the class "PlayerHeadUI".
#include <string>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}  // namespace engine

class PlayerHeadUI : public engine::Layer,
                     public engine::LayoutMemberAssigner,
                     public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "PlayerHeadUI";
  static constexpr const char* kLayout = "ccbi/panel/commonUI/PlayerHeadUI.ccbi";
  static constexpr const char* kSheet = "panel/generalPurpose.plist";
  static constexpr const char* kSmallBackground = "head_Related/commonHaedBg.png";
  static constexpr const char* kBigBackground = "head_Related/commonHaedBgB.png";

  static PlayerHeadUI* create();
  // A new head read from its layout; null when the layout cannot be read.
  static PlayerHeadUI* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setHead(const std::string& frameName);
  void setHeadFrame(const std::string& frameName);
  void setHeadWithHeadId(int headId, bool small);
  void setHeadFrameWithHeadFrameId(int frameId, bool small);
  void setHeadBg(bool small);
  // Scales the widget so that the head frame fills its width.
  void setShowScale(engine::Node* unused = nullptr);

  engine::Sprite* getHeadBg() const { return m_headBg; }
  engine::Sprite* getHeadSprite() const { return m_headSprite; }
  engine::Sprite* getHeadFrame() const { return m_headFrame; }
  engine::Sprite* getHeadEffect() const { return m_headEffect; }

 private:
  engine::Sprite* m_headBg = nullptr;
  engine::Sprite* m_headSprite = nullptr;
  engine::Sprite* m_headFrame = nullptr;
  engine::Sprite* m_headEffect = nullptr;
};

class PlayerHeadUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return PlayerHeadUI::create(); }
};
