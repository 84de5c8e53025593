/*
 * Fills a message box from a _MsgData record and turns button presses, outside taps and the
 * frame's close button into a callback followed by closing. ShowUI loads the layout first, which
 * binds the members and lets onNodeLoaded wire the buttons and make the rich text, and then calls
 * initMessageBox to write the record into them. The callbacks are stored in the box and run before
 * it is removed, so the handlers hold a reference to the box until they are done.
 */
#include "Common/viewCorrelation/CommonRichLabelMessageBoxUI.h"

#include <algorithm>

#include "Common/LabelStyle.h"
#include "Common/LayerTouches.h"
#include "Common/PopUpViewManager.h"
#include "Common/UiSounds.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "engine/widgets/Control.h"
#include "foundation/LayoutHelpers.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kTitleShadow{124, 75, 22};
constexpr int kButtonFontSize = 36;
constexpr const char* kCloseSound = "viewClose";
constexpr int kBoxSoundType = 6;
const engine::Size kBoxSize(CommonRichLabelMessageBoxUI::kWidth, CommonRichLabelMessageBoxUI::kHeight);

void styleTitle(ControlButtonBase* button) {
  if (!button || !button->getTitleLabel()) return;
  engine::FontDefinition style = createStrokeByArgs(kButtonFontSize, kWhite, false, kBlack, false);
  setLabelStyle(button->getTitleLabel(), style, true, kTitleShadow, 1);
}

// The bounding box is used rather than the content size so that the node's scale counts; a null
// node has width 0.
float widthOf(const engine::Node* node) { return node ? node->getBoundingBox().size.width : 0.0f; }

}  // namespace

CommonRichLabelMessageBoxUI* CommonRichLabelMessageBoxUI::ShowUI(_MsgData& data) {
  const BaseViewOption option = BaseViewOption::FixedMsgBox(kViewId, data.title, kBoxSize, false, data.closable);
  // The cast gives null for a failed load and for a node of another class, so only a real box is
  // filled below.
  auto* box = dynamic_cast<CommonRichLabelMessageBoxUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new CommonRichLabelMessageBoxUILoader(), option));
  if (box) box->initMessageBox(data);
  return box;
}

bool CommonRichLabelMessageBoxUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                            engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_oneBtn", ControlButtonBase, m_oneBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_twoBtn", ControlButtonBase, m_twoBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_controlBtn", ControlButtonBase, m_controlBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contentNode", engine::Node, m_contentNode);
  return false;
}

void CommonRichLabelMessageBoxUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  styleTitle(m_oneBtn);
  // The two arrays run in parallel: index 0 pairs m_oneBtn with tag 1, index 1 pairs m_twoBtn with
  // tag 2.
  const int tags[] = {kOneButtonTag, kTwoButtonTag};
  ControlButtonBase* buttons[] = {m_oneBtn, m_twoBtn};
  for (int i = 0; i < 2; ++i) {
    if (!buttons[i]) continue;
    buttons[i]->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchBaseButton(sender, event); },
        engine::Control::kEventTouchUpInside);
    buttons[i]->setTag(tags[i]);
  }
  // Levels the buttons here, as the later row layout is a horizontal one.
  if (m_oneBtn && m_twoBtn) m_twoBtn->setPositionY(m_oneBtn->getPositionY());
  styleTitle(m_twoBtn);

  m_richText = EfRichText::create();
  m_richText->setVerticalAlignment(engine::TextVAlignment::Center);
  m_richText->setHorizontalAlignment(engine::TextHAlignment::Center);
  if (m_contentNode) {
    m_richText->setContentSize(m_contentNode->getContentSize());
    m_richText->setDimension(m_contentNode->getContentSize());
    m_contentNode->addChild(m_richText);
  }

  // Modal: every touch stops here.
  listenToLayerTouches(this, true);
}

// Expects a loaded box. A callback that is empty in the record leaves the stored one as it is, so
// a second call does not clear what the first one set.
void CommonRichLabelMessageBoxUI::initMessageBox(_MsgData& data) {
  if (data.okCallback) m_okCallback = data.okCallback;
  if (data.cancelCallback) m_cancelCallback = data.cancelCallback;
  // A record that is not closable has its close callback ignored, even when one is given.
  if (data.closable && data.closeCallback) m_closeCallback = data.closeCallback;
  if (m_richText) {
    m_richText->setString(data.content);
    m_richText->commitSetting();
  }
  if (m_oneBtn) {
    // An empty text means the button is not wanted: it is hidden, not shown blank.
    if (!data.okText.empty()) {
      m_oneBtn->setTitle(data.okText);
    } else {
      m_oneBtn->setVisible(false);
    }
  }
  if (m_twoBtn) {
    if (!data.cancelText.empty()) {
      m_twoBtn->setTitle(data.cancelText);
    } else {
      m_twoBtn->setVisible(false);
    }
  }
  if (m_oneBtn) {
    engine::Node* row = m_oneBtn->getParent();
    // Comes after the titles and visibility are set, because this choice depends on them. With
    // both texts given the row is cancel, a gap of 100, confirm; with an empty cancelText only
    // m_oneBtn is laid out. The nullptr ends the variable argument list.
    if (m_twoBtn && m_twoBtn->isVisible()) {
      gComponentHorizontalLayout(row, kButtonGap, m_twoBtn, m_oneBtn, nullptr);
    } else {
      gComponentHorizontalLayout(row, 0.0f, m_oneBtn, nullptr);
    }
  }
}

void CommonRichLabelMessageBoxUI::toTouchBaseButton(engine::Object* sender, int /*controlEvent*/) {
  // The callback may clear the stack and free this box's last holder.
  engine::RefPtr<CommonRichLabelMessageBoxUI> keep(this);
  // The sender is matched by pointer, not by tag. A button without a callback still closes the
  // box, while a sender that is neither button leaves it open.
  if (sender == m_oneBtn) {
    if (m_okCallback) m_okCallback();
  } else if (sender == m_twoBtn) {
    if (m_cancelCallback) m_cancelCallback();
  } else {
    return;
  }
  closeSelf();
}

// Claiming the touch here is what makes its onTouchEnded arrive.
bool CommonRichLabelMessageBoxUI::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {
  return true;
}

void CommonRichLabelMessageBoxUI::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  if (touch && m_controlBtn && m_controlBtn->getParent()) {
    // The bounding box is in the parent's coordinates, so the touch has to be converted to the
    // parent's space, not the node's own. Without a bound m_controlBtn every tap counts as
    // outside.
    const engine::Vec2 point = m_controlBtn->getParent()->convertToNodeSpace(touch->getLocation());
    if (m_controlBtn->getBoundingBox().containsPoint(point)) return;
  }
  if (!getShowCloseBtn()) return;
  // The box is still used after the callback, for the lookup and for closeSelf, so it must outlive
  // a callback that removes it.
  engine::RefPtr<CommonRichLabelMessageBoxUI> keep(this);
  if (m_closeCallback) m_closeCallback();
  // The close callback may have closed the box already.
  if (PopUpViewManager::instance(true)->viewIsExist(this)) closeSelf();
}

void CommonRichLabelMessageBoxUI::onTerminate(engine::Object* /*sender*/, int controlEvent) {
  // CommonPanel routes the container's close callback here with every control event it gets;
  // acting on touch-up-inside alone keeps the sound and the callback to one run per press.
  if (controlEvent != engine::Control::kEventTouchUpInside) return;
  engine::RefPtr<CommonRichLabelMessageBoxUI> keep(this);
  UiSounds::current().playSystemSound(kCloseSound, kBoxSoundType);
  if (m_closeCallback) m_closeCallback();
  closeSelf();
}

// Runs the close callback only; unlike the other ways out, this method does not remove the box
// itself.
void CommonRichLabelMessageBoxUI::onBackClick() {
  if (m_closeCallback) m_closeCallback();
}

void CommonRichLabelMessageBoxUI::closeSelf() {
  PopUpViewManager::instance(true)->removeViewWherever(this, getAnimated());
}

void CommonRichLabelMessageBoxUI::adjustmentButtonArranged(BaseButton* button, const std::string& frameName) {
  if (!button) return;
  engine::Sprite* icon = button->getIcon();
  engine::Label* label = button->getLabel();
  engine::Node* labelParent = label ? label->getParent() : nullptr;
  // Starts from the present width, so a button with neither a frame name nor a placed label keeps
  // its size.
  float wanted = button->getContentSize().width;
  if (!frameName.empty()) {
    float iconWidth = 0.0f;
    if (icon) {
      icon->setVisible(true);
      // A frame that is not in the cache adds no width: iconWidth stays 0.
      if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName)) {
        icon->setSpriteFrame(frameName);
        iconWidth = icon->getContentSize().width;
      }
    }
    // The icon and the label side by side, with the padding, never under the least width.
    float content = iconWidth + kButtonPadding;
    if (labelParent) {
      if (icon) {
        gComponentHorizontalLayout(labelParent, 0.0f, icon, label, nullptr);
      } else {
        gComponentHorizontalLayout(labelParent, 0.0f, label, nullptr);
      }
      content += widthOf(label);
    }
    // An icon of 50 and a label of 80 give 50 + 60 + 80 = 190, which is raised to 218; with a
    // label of 150 the sum is 260 and stands.
    wanted = std::max(kLeastButtonWidth, content);
  } else {
    if (icon) icon->setVisible(false);
    if (labelParent) {
      gComponentHorizontalLayout(labelParent, 0.0f, label, nullptr);
      wanted = std::max(kLeastButtonWidth, widthOf(label) + kButtonPadding);
    }
  }
  // Resizes only on a real change of width; the height is kept.
  if (wanted != button->getContentSize().width) {
    button->setNewContentSize(engine::Size(wanted, button->getContentSize().height), false, nullptr);
  }
}

engine::Node* CommonRichLabelMessageBoxUILoader::createNode() const {
  return engine::createAutoreleased<CommonRichLabelMessageBoxUI>();
}
