#pragma once
// One head of the role creation screen's list: the head's picture on its
// frame, or the locked frame with the "not open" text. The frame shows
// whether the head is the chosen one.
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class RoleHeadCell : public engine::Layer,
                     public engine::LayoutMemberAssigner,
                     public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "RoleHeadCell";
  static constexpr const char* kLayout = "ccbi/panel/createRoleUI/RoleHeadCell.ccbi";
  // The heads a player can take.
  static constexpr short kFirstHead = 1;
  static constexpr short kLastHead = 4;

  // A new cell from its layout at the window's size; null when it cannot be read.
  static RoleHeadCell* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Ids 1 to 4 show that head, open; an id below 1 shows the cell locked;
  // one above 4 changes nothing.
  void setHeadId(short id);
  void setSelected(bool selected);
  virtual bool getOpenFlag() const { return openFlag_; }
  virtual void setOpenFlag(bool open) { openFlag_ = open; }

 private:
  engine::Sprite* m_headLogo = nullptr;
  engine::Sprite* m_cellBg = nullptr;
  engine::Label* m_openLabel = nullptr;
  bool openFlag_ = true;
};

class RoleHeadCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
