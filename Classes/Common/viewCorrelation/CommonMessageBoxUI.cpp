/*
 * Loads the message box layout and fills it from one record, whose type number picks the content:
 * text for 1 and 6, awards for 2 and 5, items to buy for 3 and a currency offer for 4. ShowUI
 * loads before it calls initMessageBox, because filling needs the bound layout members and the
 * text size kept by onNodeLoaded. From then on the box works from its own copies of the callbacks
 * and closing flags. The button handler and the close paths run a callback first and then take the
 * box off the view stack.
 */
#include "Common/viewCorrelation/CommonMessageBoxUI.h"

#include <cstdio>

#include "Common/LabelStyle.h"
#include "Common/LayerTouches.h"
#include "Common/PopUpViewManager.h"
#include "Common/UiSounds.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/LanguageManager.h"
#include "foundation/LayoutHelpers.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr int kButtonFontSize = 32;
constexpr int kAwardCaptionSize = 40;
constexpr engine::Color3B kAwardCaptionColour{254, 194, 7};
constexpr int kBuyCaptionSize = 28;
constexpr engine::Color3B kBuyCaptionColour{123, 133, 159};
// The award row: cells of 176 points, 40 apart; the item row: 164 points.
constexpr float kAwardCell = 176.0f;
constexpr float kBuyCell = 164.0f;
constexpr float kCellGap = 40.0f;
constexpr float kBuyCaptionDrop = 40.0f;
// The celebration of type 5: three sheets, two frame animations.
constexpr const char* kAwardEffectSheetPattern = "panel/commonAwardEffect%d.plist";
constexpr int kAwardEffectSheets = 3;
constexpr const char* kAwardEffect1 = "commonAwardEffect_1_%d.png";
constexpr const char* kAwardEffect2 = "commonAwardEffect_2_%d.png";
constexpr float kAwardEffectFrameSeconds = 0.02f;
constexpr float kAwardEffect1Scale = 2.0f;
constexpr float kAwardEffect2Scale = 2.5f;
// Rounds of the first animation; the second is played once.
constexpr unsigned kAwardEffect1Times = 5;
const engine::Size kBoxSize(CommonMessageBoxUI::kWidth, CommonMessageBoxUI::kHeight);

// The label's text in the style, laid out in the dimensions (the box's content text).
void styleContent(engine::Label* label, const std::string& text, engine::FontDefinition style,
                  const engine::Size& dimensions) {
  if (!label) return;
  label->setString(text);
  // The style is passed by value, so setting the dimensions here leaves the record's own style
  // unchanged.
  style.dimensions = dimensions;
  setLabelStyle(label, style, true, kBlack, 1);
  label->setDimensions(dimensions.width, dimensions.height);
  label->setHorizontalAlignment(style.alignment);
  label->setVerticalAlignment(style.verticalAlignment);
}

void styleButtonTitle(ControlButtonBase* button, const std::string& title) {
  engine::FontDefinition style = createStrokeByArgs(kButtonFontSize, kWhite, false, kBlack, false);
  button->setTitle(title);
  setLabelStyle(button->getTitleLabel(), style, true, kBlack, 1);
}

// Plays the frames the given number of times and then hides the sprite. When no animation can be
// made the sprite is hidden at once, so no still picture is left on the box.
void playEffect(engine::Sprite* sprite, float scale, const char* pattern, unsigned times) {
  if (!sprite) return;
  engine::Animate* animate = ActionFactory::createAnimate("", pattern, kAwardEffectFrameSeconds, 0.0f);
  sprite->setVisible(true);
  sprite->setScale(scale);
  if (!animate) {
    sprite->setVisible(false);
    return;
  }
  sprite->runAction(engine::Sequence::create({engine::Repeat::create(animate, times), engine::Hide::create()}));
}

}  // namespace

CommonMessageBoxUI* CommonMessageBoxUI::ShowUI(_MsgData& data, int viewId) {
  // The record's closable flag decides whether the frame shows its close button; initMessageBox
  // uses the same flag for the close callback and the back click.
  const BaseViewOption option = BaseViewOption::FixedMsgBox(viewId, data.title, kBoxSize, false, data.closable);
  auto* box = dynamic_cast<CommonMessageBoxUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new CommonMessageBoxUILoader(), option));
  // The pointer is null both when loading fails and when the loaded view is of another type, so
  // only a real box is filled.
  if (box) box->initMessageBox(data);
  return box;
}

bool CommonMessageBoxUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                   engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contentLabel", engine::Label, m_contentLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_okBtn", ControlButtonBase, m_okBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_cancelBtn", ControlButtonBase, m_cancelBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_controlBtn", engine::Node, m_controlBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_scrollViewNode", engine::Node, m_scrollViewNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_awardBgNode", engine::Node, m_awardBgNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_awardLabel", engine::Label, m_awardLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pEffectSp1", engine::Sprite, m_pEffectSp1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pEffectSp2", engine::Sprite, m_pEffectSp2);
  return false;
}

void CommonMessageBoxUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  for (ControlButtonBase* button : {m_okBtn, m_cancelBtn}) {
    if (!button) continue;
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  // The layout's own text area is kept here, because styleContent lays out every content text in
  // this size.
  if (m_contentLabel) m_contentSize = m_contentLabel->getDimensions();
  if (m_awardLabel) {
    engine::FontDefinition caption = createStrokeByArgs(kAwardCaptionSize, kAwardCaptionColour, false, kBlack, false);
    setLabelStyle(m_awardLabel, caption, true, kBlack, 1);
  }
  // Hidden until initAwardContent shows it for types 2 and 5.
  if (m_awardBgNode) m_awardBgNode->setVisible(false);

  // Modal: every touch stops here.
  listenToLayerTouches(this, true);
}

void CommonMessageBoxUI::initMessageBox(_MsgData& data) {
  if (data.okCallback) m_okCallback = data.okCallback;
  // A box that is not closable takes no close callback, even when the record carries one.
  if (data.closable && data.closeCallback) m_closeCallback = data.closeCallback;
  if (data.cancelCallback) m_cancelCallback = data.cancelCallback;
  // The type is kept because toTouchButton needs it later to decide whether the price must be
  // checked.
  m_msgType = data.msgType;
  m_closeOnOk = data.closeOnOk;
  m_closeOnCancel = data.closeOnCancel;

  switch (data.msgType) {
    case 1:
    case 6:
      initGeneralContent(data);
      break;
    case 2:
    case 5:
      initAwardContent(data);
      break;
    case 3:
      initBuyItemContent(data);
      break;
    case 4:
      initNotEnoughCurrency(data);
      break;
    default:
      return;  // no content; the buttons keep the layout's look
  }

  if (m_okBtn) {
    // A callback alone keeps the button even when its title is empty, so a button that carries
    // only a price label can still be pressed. It is hidden only when the record has neither text
    // nor callback.
    if (!data.okText.empty() || data.okCallback) {
      styleButtonTitle(m_okBtn, data.okText);
    } else {
      m_okBtn->setVisible(false);
    }
  }
  if (m_cancelBtn) {
    // Here the text alone decides: a cancel callback without a title does not bring the button up.
    if (!data.cancelText.empty()) {
      styleButtonTitle(m_cancelBtn, data.cancelText);
    } else {
      m_cancelBtn->setVisible(false);
    }
  }
  if (m_okBtn) {
    engine::Node* row = m_okBtn->getParent();
    // The row is laid out only after both buttons have been shown or hidden, since the choice
    // depends on the cancel button's visibility. Two buttons stand 100 points apart; a lone
    // confirm button is laid out by itself.
    if (m_cancelBtn && m_cancelBtn->isVisible()) {
      gComponentHorizontalLayout(row, kButtonGap, m_cancelBtn, m_okBtn, nullptr);
    } else {
      gComponentHorizontalLayout(row, 0.0f, m_okBtn, nullptr);
    }
  }
  setBackClickToClose(data.closable);
}

void CommonMessageBoxUI::initGeneralContent(_MsgData& data) {
  styleContent(m_contentLabel, data.content, data.contentStyle, m_contentSize);
}

void CommonMessageBoxUI::initAwardContent(_MsgData& data) {
  if (m_awardBgNode) m_awardBgNode->setVisible(true);
  // Type 5 adds the effects and the sound; type 2 shows the same caption and row without them.
  if (data.msgType == 5) {
    // Sheets 0, 1 and 2 go into the shared frame cache before the animations are built from their
    // frame names.
    for (int sheet = 0; sheet < kAwardEffectSheets; ++sheet) {
      char name[64];
      std::snprintf(name, sizeof name, kAwardEffectSheetPattern, sheet);
      engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(name);
    }
    playEffect(m_pEffectSp1, kAwardEffect1Scale, kAwardEffect1, kAwardEffect1Times);
    playEffect(m_pEffectSp2, kAwardEffect2Scale, kAwardEffect2, 1);
    UiSounds::current().playSystemSound(kAwardSound, kBoxSoundType);
  }
  if (m_awardLabel) {
    m_awardLabel->setString(!data.content.empty() ? data.content
                                                  : LanguageManager::instance(true)->getLanguage("earnRewardsLabel"));
  }
  // A record without awards still gets its caption, only no row.
  if (data.awards.empty()) return;
  // The cells are placed at half the node's height, which is also the height buildItemRow gives
  // the row.
  buildItemRow(data.awards, kAwardCell, kCellGap, ItemStyle_NoNameBigCount,
               m_scrollViewNode ? m_scrollViewNode->getContentSize().height / 2.0f : 0.0f);
}

void CommonMessageBoxUI::initBuyItemContent(_MsgData& data) {
  // The order matters when the label and the scroll node share a parent: showing comes last, so
  // the parent ends up visible.
  if (m_awardLabel && m_awardLabel->getParent()) m_awardLabel->getParent()->setVisible(false);
  if (m_scrollViewNode && m_scrollViewNode->getParent()) m_scrollViewNode->getParent()->setVisible(true);
  if (data.awards.empty() || !m_scrollViewNode) return;
  // The height must be set before buildItemRow, which reads the row's height from this node. The
  // cells then stand at 82, the middle of 164.
  m_scrollViewNode->setContentSize(engine::Size(m_scrollViewNode->getContentSize().width, kBuyCell));
  buildItemRow(data.awards, kBuyCell, kCellGap, ItemStyle_NoNameBigCount, kBuyCell / 2.0f);
  const engine::Node* parent = m_scrollViewNode->getParent();
  // The height left over beside the row, shared out below. With a parent 300 high and the row 164,
  // 136 is free: with a caption the row goes to 81.6 and the caption to 41.6, without one the row
  // goes to 68.
  const float free = (parent ? parent->getContentSize().height : 0.0f) - m_scrollViewNode->getContentSize().height;
  if (!data.content.empty() && m_awardLabel) {
    m_scrollViewNode->setPositionY(0.6f * free);
    engine::FontDefinition caption = createStrokeByArgs(kBuyCaptionSize, kBuyCaptionColour, false, kBlack, false);
    setLabelStyle(m_awardLabel, caption, false, kBlack, 1);
    m_awardLabel->setString(data.content);
    // The label is shown again explicitly, since a label hidden by itself would stay hidden even
    // in a visible parent.
    m_awardLabel->setVisible(true);
    m_awardLabel->setPositionY(m_scrollViewNode->getPositionY() - kBuyCaptionDrop);
  } else {
    m_scrollViewNode->setPositionY(0.5f * free);
    if (m_awardLabel) m_awardLabel->setVisible(false);
  }
  addPriceLabel(data);
}

void CommonMessageBoxUI::initNotEnoughCurrency(_MsgData& data) {
  // Kept for the currency check in toTouchButton, which is made for this type only.
  m_price = data.price;
  styleContent(m_contentLabel, data.content, data.contentStyle, m_contentSize);
  addPriceLabel(data);
}

void CommonMessageBoxUI::addPriceLabel(_MsgData& data) {
  if (!m_okBtn) return;
  _CurrencyLabelData price;
  price.kind = ItemTypeCoin;
  price.id = data.coinId;
  price.amount = data.price;
  CurrencyLabel* label = CurrencyLabel::create();
  label->setData(price);
  // With the anchor point respected and set to the middle, the position below is where the label's
  // centre lands.
  label->setIgnoreAnchorPointForPosition(false);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(m_okBtn->getContentSize().width / 2.0f, m_okBtn->getContentSize().height / 2.0f);
  m_okBtn->addChild(label);
  m_priceLabel = label;
}

// Builds a layer as wide as all cells and gaps together, puts it in a scroll view and adds one
// cell for each award. Three awards of 176 with gaps of 40 make 3 * 176 + 2 * 40 = 608, with cell
// centres at 88, 304 and 520. An empty list is turned away first, as the gap count n - 1 would be
// negative.
void CommonMessageBoxUI::buildItemRow(const std::vector<_MsgAward>& awards, float cell, float gap,
                                      ItemStyle style, float cellY) {
  if (!m_scrollViewNode || awards.empty()) return;
  const float n = static_cast<float>(awards.size());
  const engine::Size node = m_scrollViewNode->getContentSize();
  const engine::Size row(n * cell + (n - 1.0f) * gap, node.height);
  // A row that fits gets a view of its own width and no scrolling. A wider one, or one of exactly
  // the node's width, gets a view of the node's size and can be dragged.
  const bool narrower = row.width < node.width;
  engine::Layer* container = engine::Layer::create();
  container->setContentSize(row);
  m_itemScrollView = engine::ScrollView::create(narrower ? row : node, container);
  m_itemScrollView->setPosition(0.0f, 0.0f);
  m_itemScrollView->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  m_itemScrollView->setContentSize(row);
  m_itemScrollView->setBounceable(false);
  m_itemScrollView->setTouchEnabled(!narrower);
  m_scrollViewNode->addChild(m_itemScrollView);
  for (size_t i = 0; i < awards.size(); ++i) {
    CollectionViewCommonItem* item = CollectionViewCommonItem::createWithCCB(engine::Size(cell, cell), style);
    // A cell that cannot be loaded leaves its place empty; the others do not move up, because
    // positions go by index.
    if (!item) continue;
    ItemData shown;
    shown.kind = static_cast<ItemType>(awards[i].type);
    shown.id = awards[i].id;
    shown.count = awards[i].count;
    item->setItemData(shown);
    item->setPosition(cell / 2.0f + static_cast<float>(i) * (cell + gap), cellY);
    container->addChild(item);
  }
  gComponentHorizontalLayout(m_scrollViewNode, 0.0f, m_itemScrollView, nullptr);
}

// Returning true claims the touch, so its end comes to onTouchEnded, where a tap outside is
// handled.
bool CommonMessageBoxUI::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) { return true; }

void CommonMessageBoxUI::onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {}

void CommonMessageBoxUI::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  if (touch && m_controlBtn && m_controlBtn->getParent()) {
    // The bounding box is given in the parent's coordinates, so the touch is converted to the
    // parent's space and not to the node's own. Without a control node or its parent, every tap
    // counts as outside.
    const engine::Vec2 point = m_controlBtn->getParent()->convertToNodeSpace(touch->getLocation());
    if (m_controlBtn->getBoundingBox().containsPoint(point)) return;
  }
  // The close button's flag governs outside taps too: a box without that button ignores them.
  if (getShowCloseBtn()) closeWithCallback();
}

void CommonMessageBoxUI::onTerminate(engine::Object* /*sender*/, int controlEvent) {
  // Other control events are ignored, so the sound and the close callback come once for a finished
  // press. A tap outside closes without this sound.
  if (controlEvent != engine::Control::kEventTouchUpInside) return;
  UiSounds::current().playSystemSound(kCloseSound, kBoxSoundType);
  closeWithCallback();
}

void CommonMessageBoxUI::onBackClick() {
  // Runs the callback only; unlike closeWithCallback, it does not itself take the box off the
  // stack.
  if (m_closeCallback) m_closeCallback();
}

void CommonMessageBoxUI::closeWithCallback() {
  // The callback may release the box, and closeSelf still needs it afterwards.
  engine::RefPtr<CommonMessageBoxUI> keep(this);
  if (m_closeCallback) m_closeCallback();
  closeSelf();
}

void CommonMessageBoxUI::closeSelf() {
  // Wherever it stands: a view its callback pushed stays on top.
  PopUpViewManager::instance(true)->removeViewWherever(this, getAnimated());
}

void CommonMessageBoxUI::toTouchButton(engine::Object* sender, int /*controlEvent*/) {
  // The callback may clear the stack and free this box's last holder.
  engine::RefPtr<CommonMessageBoxUI> keep(this);
  if (sender == m_okBtn) {
    if (m_okCallback) {
      // Type 4 asks for the currency first and skips the callback when there is not enough. The
      // other types run the callback straight away, and without a callback no check is made.
      const bool paid = m_msgType != 4 || PopUpViewManager::haveEnoughCurrency(1, m_price, true, nullptr);
      if (paid) m_okCallback();
    }
    // Closing does not depend on the check: with the flag set, the box also goes when the callback
    // was skipped.
    if (m_closeOnOk) closeSelf();
  } else if (sender == m_cancelBtn) {
    // The callback runs before the removal, so the box may no longer be on top by then; closeSelf
    // removes it from any place in the stack.
    if (m_cancelCallback) m_cancelCallback();
    if (m_closeOnCancel) closeSelf();
  }
}

// The new box is autoreleased, so it lives on only if something retains it, such as a parent node.
engine::Node* CommonMessageBoxUILoader::createNode() const {
  return engine::createAutoreleased<CommonMessageBoxUI>();
}
