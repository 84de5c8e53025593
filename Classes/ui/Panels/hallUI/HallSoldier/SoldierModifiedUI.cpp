/*
 * Shows one unit's refit state. setUnitType asks the server for material counts, and
 * onHaveMaterialData stores them in ownedCounts_ before it fills the skin list or redraws the skin
 * already selected. setSkinInfo, which is also the list's callback, reads the refit record from
 * HaveSoldierInfo, shows either rows or bonus lines and settles skinUsable_. onReturnClicked
 * relies on that flag together with selectedSkin_, so the two must change together.
 */
#include "ui/Panels/hallUI/HallSoldier/SoldierModifiedUI.h"

#include <cstdio>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/MessageTip.h"
#include "engine/base/Director.h"
#include "engine/base/Integer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"
#include "info/HaveSoldierInfo.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/HallSoldier/ModifiedSkinList.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierModifiedItem.h"

using soldiermaterials::language;
using soldiermaterials::numbered;
using soldiermaterials::styleLabel;

namespace {

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kInstructionColour{231, 174, 92};
const engine::Color3B kTitleShadow{72, 148, 220};
const engine::Color3B kBonusColour{88, 232, 84};
const engine::Size kSkinCellSize{216.0f, 291.0f};
// The valueCF at which setSkinInfo goes on to count attributes. With any other value it stops
// early, and skinUsable_ stays true for skin 0 alone.
constexpr int kOpenForRefit = 1;

}  // namespace

// Gives null when the loaded view is not of this class. The unit type is still 0 here: the caller
// has to run setUnitType, which also sends the counts request.
SoldierModifiedUI* SoldierModifiedUI::showUI() {
  return dynamic_cast<SoldierModifiedUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new SoldierModifiedUILoader(), BaseViewOption::FullScreen(kViewId)));
}

// The rows' kModifiedEvent and this kUpdateEvent are the same SellItemUI constant, so one event
// name serves both classes and brings fresh counts here.
SoldierModifiedUI::SoldierModifiedUI() {
  addCustomListener(kUpdateEvent, [this](engine::CustomEvent* event) { updateUI(event); });
}

// A name missing from the layout leaves its pointer null, which is why the methods below test the
// members before using them.
bool SoldierModifiedUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                  engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSoldierImg", engine::Sprite, soldierImg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Sprite, name_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnReturn", ControlButtonBase, btnReturn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInstructions", engine::Label, instructions_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRefitLabel", engine::Label, refitLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSkinNode", engine::Node, skinNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCompleteNode", engine::Node, completeNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pModificationTitle", engine::Label, modificationTitle_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pModifiedItem0", SoldierModifiedItem, rows_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pModifiedItem1", SoldierModifiedItem, rows_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pModifiedItem2", SoldierModifiedItem, rows_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pModificationInfo0", engine::Label, bonusLines_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pModificationInfo1", engine::Label, bonusLines_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pModificationInfo2", engine::Label, bonusLines_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pModificationInfo3", engine::Label, bonusLines_[3]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pModificationInfo4", engine::Label, bonusLines_[4]);
  return false;
}

void SoldierModifiedUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // Rows and picture stay hidden until setSkinInfo has a skin to fill them with.
  for (SoldierModifiedItem* row : rows_) {
    if (row) row->setVisible(false);
  }
  if (soldierImg_) soldierImg_->setVisible(false);
  if (btnReturn_) {
    btnReturn_->setSoundConfig("viewBack", kSoundTypeHallEffect);
    btnReturn_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onReturnClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  styleLabel(refitLabel_, 32, kWhite, false, kBlack);
  if (refitLabel_) refitLabel_->setString(language("SoldierModifiedUI_RefitLabel"));
  styleLabel(instructions_, 26, kInstructionColour, false, kBlack);
  styleLabel(modificationTitle_, 30, kWhite, true, kTitleShadow);
  for (engine::Label* line : bonusLines_) styleLabel(line, 26, kBonusColour, true, kBlack);
  // Without the skin node no list is made. skinList_ then stays null, and onHaveMaterialData stops
  // after storing the counts.
  if (!skinNode_) return;
  const engine::Size size = skinNode_->getContentSize();
  skinList_ = ModifiedSkinList::create();
  skinList_->initTableView(size, engine::ScrollView::Direction::Horizontal,
                           engine::TableView::VerticalFillOrder::TopDown, nullptr);
  skinList_->setDefaultCellSize(kSkinCellSize);
  // The visible count follows from the node's width: a node 1080 wide gives 1080 / 216 = 5 cells.
  skinList_->setNumOfCellsToShow(size.width / kSkinCellSize.width);
  skinList_->setScrollPageMode(false);
  skinList_->setNeedArrow(true);
  skinList_->setArrowIconWithSpriteFrameName("hallSoldier_arrow_upper.png");
  skinList_->setArrowOffset(engine::Vec2(-10.0f, -5.0f));
  skinList_->setArrowPadding(38.0f);
  skinList_->setCallback([this](engine::Object* skin) { setSkinInfo(skin); });
  skinNode_->addChild(skinList_);
}

// The type is stored before the request goes out, because the reply handler reads unitType_ when
// it fills the list. For player 7 the body is {"PId":7,"IId":[]}. The list's selection is left
// alone here.
void SoldierModifiedUI::setUnitType(int unitType) {
  unitType_ = unitType;
  addLanguageImage();
  if (name_) name_->setSpriteFrame(numbered("hallSoldier/hallSoldier_%d.png", unitType));
  const std::string body = "{\"PId\":" + std::to_string(PlayerInfo::instance(true)->getPlayerId()) + ",\"IId\":[]}";
  Model::RequestWithCallBack(
      this, kCountsRequest, body, [this](const std::string& reply) { onHaveMaterialData(reply); }, Model::SYNC_NONE);
}

// Repeats the request for the current unit and ignores the event's content. The reply then redraws
// the selected skin with the new counts.
void SoldierModifiedUI::updateUI(engine::CustomEvent*) { setUnitType(unitType_); }

// A reply that readOwnedCounts rejects ends here and leaves the list and the skin on show as they
// are.
void SoldierModifiedUI::onHaveMaterialData(const std::string& reply) {
  if (!soldiermaterials::readOwnedCounts(reply, "LS", "IId", "IN", ownedCounts_)) return;
  if (!skinList_) return;
  // With nothing selected yet the list is filled for the unit. Later replies skip this, so a
  // refresh after a refit keeps the player on the same skin.
  if (skinList_->getSelectIndex() < 0) {
    skinList_->assignmentList(unitType_);
    return;
  }
  const auto& entries = skinList_->getEntries();
  const auto index = static_cast<size_t>(skinList_->getSelectIndex());
  // The bounds check covers a selected index that no longer fits the entries. The id is boxed
  // because setSkinInfo takes the same object type as the list's callback.
  if (index < entries.size()) setSkinInfo(engine::Integer::create(entries[index].skinId));
}

// Clears the texts and panels first and fills them afterwards, so the early return for a skin not
// open for refit leaves the unit's picture and nothing from the skin shown before. An object that
// is not an engine::Integer, null included, changes nothing.
void SoldierModifiedUI::setSkinInfo(engine::Object* skin) {
  const auto* boxed = dynamic_cast<const engine::Integer*>(skin);
  if (!boxed) return;
  selectedSkin_ = boxed->getValue();
  // Only the plain look is usable until the skin shown proves complete.
  skinUsable_ = selectedSkin_ == 0;
  soldiermaterials::loadUnitSheets();
  if (soldierImg_) {
    soldierImg_->setSpriteFrame(numbered("soldierShow_icon_%d.png", unitType_));
    soldierImg_->setVisible(true);
  }
  if (instructions_) instructions_->setString("");
  // The panel is reached as the parent of its label, so hiding it takes everything else under that
  // parent along.
  engine::Node* refitPanel = refitLabel_ ? refitLabel_->getParent() : nullptr;
  if (refitPanel) refitPanel->setVisible(false);
  if (completeNode_) completeNode_->setVisible(false);

  const HaveSoldierInfo::ModifiedInfo record = HaveSoldierInfo::instance(true)->getModifiedInfo(unitType_, selectedSkin_);
  if (record.valueCF != kOpenForRefit) return;
  // A non-zero valueS counts as refitted. Values 1, 0, 1 give 2 of 3, so the skin is not usable
  // yet; 1, 1, 1 give 3 of 3. An empty attribute list gives 0 of 0 and counts as complete.
  int refitted = 0;
  for (const HaveSoldierInfo::ModifiedAttribute& attribute : record.attributes) {
    if (attribute.valueS != 0) ++refitted;
  }
  const int total = static_cast<int>(record.attributes.size());
  skinUsable_ = refitted == total;
  if (!skinUsable_) {
    // All rows are hidden first: a skin with two attributes would otherwise keep the third row of
    // the skin shown before.
    for (SoldierModifiedItem* row : rows_) {
      if (row) row->setVisible(false);
    }
    for (size_t i = 0; i < record.attributes.size() && i < rows_.size(); ++i) {
      if (!rows_[i]) continue;
      rows_[i]->setVisible(true);
      rows_[i]->setData(unitType_, record.id, record.attributes[i], ownedCounts_);
    }
    if (instructions_) {
      instructions_->setString(LanguageManager::instance(true)->getLanguage(
          "SoldierModifiedUI_Instructions", std::vector<std::string>{std::to_string(refitted), std::to_string(total)}));
    }
    if (refitPanel) refitPanel->setVisible(true);
    return;
  }
  if (completeNode_) completeNode_->setVisible(true);
  // Emptied first, since this skin may fill fewer lines than the last completed one.
  for (engine::Label* line : bonusLines_) {
    if (line) line->setString("");
  }
  // line is the next free bonus line. It moves on even where a label is missing, so attribute and
  // line numbers stay in step.
  size_t line = 0;
  for (const HaveSoldierInfo::ModifiedAttribute& attribute : record.attributes) {
    if (line >= static_cast<size_t>(kRows)) break;
    if (bonusLines_[line]) {
      bonusLines_[line]->setString(language(numbered("SoldierModifiedEffectName%d", attribute.id)) + " + " +
                                   soldiermaterials::hundredths(attribute.valueA));
    }
    ++line;
  }
  for (int fixed = 0; fixed < 2 && line < bonusLines_.size(); ++fixed, ++line) {
    if (bonusLines_[line]) bonusLines_[line]->setString(language(numbered("SoldierModifiedEffect%d", fixed)));
  }
}

// Closes at once when the skin is not usable or is already the unit's valueUSK. Otherwise the view
// stays open until the answer's callback closes it.
void SoldierModifiedUI::onReturnClicked(engine::Object*, int) {
  const HaveSoldierInfo::HaveSoldierItem soldier = HaveSoldierInfo::instance(true)->getSoldierItem(unitType_);
  if (!skinUsable_ || soldier.valueUSK == selectedSkin_) {
    popSelfFromViewStack();
    return;
  }
  // Kept in a local and captured by value, so the answer stores the skin that was sent even if
  // another one is selected meanwhile.
  const int skin = selectedSkin_;
  const std::string body = "{\"UT\":" + std::to_string(unitType_) + ",\"SK\":" + std::to_string(skin) + "}";
  skinGate_.send(
      this, kSkinRequest, body,
      [this, soldier, skin](const std::string&) {
        HaveSoldierInfo::HaveSoldierItem stored = soldier;
        stored.valueUSK = skin;
        HaveSoldierInfo::instance(true)->updateHaveSoldierItem(unitType_, stored);
        // Sent after the store is updated, so listeners that read HaveSoldierInfo find the new
        // skin.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kSkinEvent);
        MessageTip::addShowNormalTip(language("SoldierModifiedUI_tip").c_str(), 1, 2.0f);
        popSelfFromViewStack();
      });
}

engine::Node* SoldierModifiedUILoader::createNode() const { return engine::createAutoreleased<SoldierModifiedUI>(); }
