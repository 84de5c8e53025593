#pragma once
// One row of the hall's mini chat, read from
// "ccbi/panel/HallBattleUI/HallMiniChatCell.ccbi": the rich text
// "m_efRichText" fills the row and shows a message's display line, bottom
// and left aligned, emoticons at 0.6.
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatInfo.h"

class EfRichText;

class HallMiniChatCell : public BaseView,
                         public engine::LayoutMemberAssigner,
                         public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/HallBattleUI/HallMiniChatCell.ccbi";
  static constexpr float kEmoticonScale = 0.6f;

  static HallMiniChatCell* create();
  // Reads the row at `size`; null when it cannot be read.
  static HallMiniChatCell* showUI(const engine::Size& size);

  // Shows the message's line; `noDraw` lays it out without drawing. The
  // text's size.
  engine::Size setData(const HallMiniChatInfo& message, bool noDraw);
  EfRichText* getRichText() const { return richText_; }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

 private:
  EfRichText* richText_ = nullptr;
};

class HallMiniChatCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return HallMiniChatCell::create(); }
};
