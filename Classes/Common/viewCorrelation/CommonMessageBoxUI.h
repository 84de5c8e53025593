#pragma once
// The standard modal message box: a fixed 869 × 480 popup in the message-box
// frame with a content text (or a row of awards or items to buy, or the
// not-enough-currency offer) and up to two buttons, filled from one _MsgData.
// The box keeps copies of the record's callbacks and runs each before it
// closes, so a callback may push another box above it. Taps outside the frame
// ("m_controlBtn") close a closable box; no touch reaches what lies below.
//
// Main thread only.
#include <functional>
#include <vector>

#include "Common/_MsgData.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class ControlButtonBase;
class CurrencyLabel;

class CommonMessageBoxUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "CommonMessageBoxUI";
  static constexpr const char* kLayout = "ccbi/panel/CommonUI/MessageBoxUI.ccbi";
  static constexpr float kWidth = 869.0f;
  static constexpr float kHeight = 480.0f;
  static constexpr float kButtonGap = 100.0f;
  static constexpr const char* kAwardSound = "getAward";
  static constexpr const char* kCloseSound = "viewClose";
  static constexpr int kBoxSoundType = 6;

  // Loads and fills a box for the record under the view id; null when the layout cannot be read. Not pushed.
  static CommonMessageBoxUI* ShowUI(_MsgData& data, int viewId);

  void initMessageBox(_MsgData& data);
  void initGeneralContent(_MsgData& data);
  void initAwardContent(_MsgData& data);
  void initBuyItemContent(_MsgData& data);
  void initNotEnoughCurrency(_MsgData& data);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTerminate(engine::Object* sender, int controlEvent) override;
  void onBackClick() override;

  // Handler of both buttons (touch-up-inside).
  void toTouchButton(engine::Object* sender, int controlEvent);

  engine::Label* getContentLabel() const { return m_contentLabel; }
  ControlButtonBase* getOkButton() const { return m_okBtn; }
  ControlButtonBase* getCancelButton() const { return m_cancelBtn; }
  engine::Node* getControlNode() const { return m_controlBtn; }
  engine::Node* getAwardBgNode() const { return m_awardBgNode; }
  engine::Label* getAwardLabel() const { return m_awardLabel; }
  engine::Sprite* getEffectSprite1() const { return m_pEffectSp1; }
  engine::Sprite* getEffectSprite2() const { return m_pEffectSp2; }
  engine::ScrollView* getItemScrollView() const { return m_itemScrollView; }
  // The price on the confirm button of a buy or not-enough box; null for others.
  CurrencyLabel* getPriceLabel() const { return m_priceLabel; }
  int getMsgType() const { return m_msgType; }
  // The diamond price a not-enough-currency box checks on confirm.
  int getPrice() const { return m_price; }

 private:
  // The scroll view of a row of item cells of `cell` points, `gap` apart, in
  // m_scrollViewNode, one for each award, standing at `cellY`.
  void buildItemRow(const std::vector<_MsgAward>& awards, float cell, float gap, ItemStyle style, float cellY);
  // The price (the record's coin and price) centred on the confirm button.
  void addPriceLabel(_MsgData& data);
  // Closes the box after running the close callback (the frame's button, a tap outside).
  void closeWithCallback();
  // Removes the box's own panel from the stack, on top or not.
  void closeSelf();

  // Layout members, borrowed from the node tree.
  engine::Label* m_contentLabel = nullptr;
  ControlButtonBase* m_okBtn = nullptr;
  ControlButtonBase* m_cancelBtn = nullptr;
  engine::Node* m_controlBtn = nullptr;
  engine::Node* m_scrollViewNode = nullptr;
  engine::Node* m_awardBgNode = nullptr;
  engine::Label* m_awardLabel = nullptr;
  engine::Sprite* m_pEffectSp1 = nullptr;
  engine::Sprite* m_pEffectSp2 = nullptr;

  std::function<void()> m_okCallback;
  std::function<void()> m_cancelCallback;
  std::function<void()> m_closeCallback;
  engine::Size m_contentSize;
  engine::ScrollView* m_itemScrollView = nullptr;  // a child of m_scrollViewNode
  CurrencyLabel* m_priceLabel = nullptr;           // a child of m_okBtn
  int m_msgType = 0;
  int m_price = 0;
  bool m_closeOnOk = true;
  bool m_closeOnCancel = true;
};

class CommonMessageBoxUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
