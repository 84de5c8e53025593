#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowthExperienceUI/GrowthExperienceUI.h"

#include <cmath>
#include <cstring>

#include <rapidjson/document.h>

#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/MessageTip.h"
#include "Common/component/TabTip.h"
#include "engine/base/JsonReader.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGMission.h"
#include "foundation/CommonAwardInfo.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/NodeHelpers.h"
#include "foundation/SafeFormat.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowUpStyle.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowthExperienceUI/GrowthExperienceUICell.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/HallGrowUpUI.h"

namespace {

constexpr engine::Color3B kTitleShadow{72, 148, 220};
constexpr engine::Color3B kDemandText{165, 188, 228};
constexpr const char* kPageFrame = "growUpUI_title_line.png";
constexpr const char* kBackgroundFrame = "growUpUI_title_bg.png";

// The four node places of a strip page, in points from its bottom-left.
constexpr float kSlots[GrowthExperienceUI::kLevelsPerPage][2] = {{172, 11}, {562, 157}, {957, 13}, {1325, 145}};

std::string toastOf(const char* key) { return growupstyle::text(key); }

void errorToast(const char* key) { MessageTip::addShowErrorTip(toastOf(key).c_str(), 1, 2.0f); }

std::string number(int64_t value) { return std::to_string(value); }

int intMember(const rapidjson::Value& object, const char* name) { return JsonSafeGetUtil<int>::get(object, name); }

// The world rectangle of a node: its size placed at its world position.
engine::Rect worldRect(const engine::Node* node) {
  const engine::Vec2 origin = node->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
  const engine::Size size = node->getContentSize();
  return engine::Rect(origin.x, origin.y, size.width, size.height);
}

}  // namespace

GrowthExperienceUI* GrowthExperienceUI::showUI(const engine::Size& size) {
  HallGrowUpUI::loadSheet();
  return dynamic_cast<GrowthExperienceUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new GrowthExperienceUILoader(), size));
}

GrowthExperienceUI::~GrowthExperienceUI() {
  if (m_touchListener) engine::TouchDispatcher::getInstance().removeListener(m_touchListener.get());
}

bool GrowthExperienceUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                   engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_bgScrollView", engine::ScrollView, bgScrollView_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_scrollView", engine::ScrollView, scrollView_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_scrollTouchNode", engine::Node, scrollTouchNode_);
  static const char* const kItems[kPanels] = {"m_itemNode1", "m_itemNode2", "m_itemNode3"};
  static const char* const kTitles[kPanels] = {"m_titleLabel1", "m_titleLabel2", "m_titleLabel3"};
  static const char* const kTargets[kPanels] = {"m_targetLabel1", "m_targetLabel2", "m_targetLabel3"};
  static const char* const kGifts[kPanels] = {"m_giftNode1", "m_giftNode2", "m_giftNode3"};
  static const char* const kButtons[kPanels] = {"m_btn1", "m_btn2", "m_btn3"};
  static const char* const kTips[kPanels] = {"m_listNullTip1", "m_listNullTip2", "m_listNullTip3"};
  for (int p = 0; p < kPanels; ++p) {
    IV_LAYOUT_ASSIGN_MEMBER(this, kItems[p], engine::Node, itemNodes_[p]);
    IV_LAYOUT_ASSIGN_MEMBER(this, kTitles[p], engine::Label, titleLabels_[p]);
    IV_LAYOUT_ASSIGN_MEMBER(this, kTargets[p], engine::Label, targetLabels_[p]);
    IV_LAYOUT_ASSIGN_MEMBER(this, kGifts[p], engine::Node, giftNodes_[p]);
    IV_LAYOUT_ASSIGN_MEMBER(this, kButtons[p], ControlButtonBase, buttons_[p]);
    if (target == this && std::strcmp(memberName, kTips[p]) == 0) {
      nullTips_[p] = dynamic_cast<ListNullTip*>(node);
      lastTip_ = nullTips_[p];
      return nullTips_[p] != nullptr;
    }
  }
  // The members inside an empty-panel tip are the tip's own.
  return target == this && lastTip_ && lastTip_->onAssignCCBMemberVariable(lastTip_, memberName, node);
}

ControlButtonBase* GrowthExperienceUI::getButton(int panel) const {
  return panel >= 0 && panel < kPanels ? buttons_[panel] : nullptr;
}
CollectionView* GrowthExperienceUI::getGiftView(int panel) const {
  return panel >= 0 && panel < kPanels ? m_giftViews[panel] : nullptr;
}
engine::Node* GrowthExperienceUI::getPanel(int panel) const {
  return panel >= 0 && panel < kPanels ? itemNodes_[panel] : nullptr;
}
ListNullTip* GrowthExperienceUI::getNullTip(int panel) const {
  return panel >= 0 && panel < kPanels ? nullTips_[panel] : nullptr;
}

void GrowthExperienceUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  for (int p = 0; p < kPanels; ++p) {
    growupstyle::style(titleLabels_[p], 30, growupstyle::kWhite, false, true, kTitleShadow, 1);
    growupstyle::style(targetLabels_[p], 26, kDemandText, false, false, growupstyle::kBlack, 1);
    if (nullTips_[p]) nullTips_[p]->setString(toastOf("growUp_reward_none"));
    // Until a level is selected the panels show their empty tips.
    if (itemNodes_[p]) itemNodes_[p]->setVisible(false);
    if (buttons_[p]) {
      buttons_[p]->addTargetWithActionForControlEvents(
          this, [this](engine::Object* sender, int event) { onButtonClick(sender, event); },
          engine::Control::kEventTouchUpInside);
    }
  }
  if (bgScrollView_) {
    bgScrollView_->setTouchEnabled(false);
    if (engine::Node* container = bgScrollView_->getContainer()) {
      engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kBackgroundFrame);
      if (background) {
        background->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        background->setPosition(engine::Vec2(0.0f, bgScrollView_->getViewSize().height / 2.0f));
        container->addChild(background);
      }
    }
  }
  if (scrollView_) {
    scrollView_->setDirection(engine::ScrollView::Direction::Horizontal);
    scrollView_->setBounceable(false);
  }
  if (scrollTouchNode_) {
    m_touchListener = engine::TouchListener::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent* event) {
      return onTouchBegan(touch, event);
    };
    m_touchListener->onTouchMoved = [this](engine::Touch* touch, engine::TouchEvent* event) {
      if (!scrollView_) return;
      scrollView_->onTouchMoved(touch, event);
      if (scrollView_->isTouchMoved()) m_touchMoved = true;
    };
    m_touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::TouchEvent* event) {
      if (scrollView_) scrollView_->onTouchCancelled(touch, event);
    };
    m_touchListener->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent* event) {
      onTouchEnded(touch, event);
    };
    engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(m_touchListener.get(), scrollTouchNode_);
  }
  for (int p = 0; p < kPanels; ++p) {
    if (!giftNodes_[p]) continue;
    CollectionView* view = CollectionView::create(this, giftNodes_[p]->getContentSize());
    if (!view) continue;
    view->setDirection(engine::ScrollView::Direction::Horizontal);
    view->setMinSpace(engine::Size(20.0f, 20.0f));
    view->setBounceable(false);
    view->reloadData();
    view->setDelegate(this);
    giftNodes_[p]->addChild(view);
    m_giftViews[p] = view;
  }
}

bool GrowthExperienceUI::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) {
  if (!touch || !isRealyVisible(this) || !scrollTouchNode_) return false;
  if (!worldRect(scrollTouchNode_).containsPoint(touch->getLocation())) return false;
  m_touchMoved = false;
  if (scrollView_) scrollView_->onTouchBegan(touch, event);
  return true;
}

void GrowthExperienceUI::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) {
  if (scrollView_) scrollView_->onTouchEnded(touch, event);
  if (m_touchMoved || !touch) return;
  std::vector<int> hit;
  for (const auto& [level, info] : m_levelInfos) {
    if (info.cell && worldRect(info.cell).containsPoint(touch->getLocation())) hit.push_back(level);
  }
  for (int level : hit) select(level);
}

// --- The line --------------------------------------------------------------------

void GrowthExperienceUI::inlineJumpDataByMissionType(int missionType, GrowthExperienceCellCheckPoint& point) {
  point.jumpPath.clear();
  point.canJump = true;
  switch (missionType) {
    case 2:
    case 5:
    case 9:
    case 10:
    case 11:
    case 12:
      break;
    case 3:
    case 6:
      point.jumpPath = {2, 0};
      break;
    case 7:
      point.jumpPath = {1, 0};
      break;
    case 8:
      point.jumpPath = {3, 0};
      break;
    case 13:
      point.jumpPath = {8};
      break;
    case 14:
      point.jumpPath = {0};
      break;
    case 15:
      point.jumpPath = {2, 1};
      break;
    case 16:
      point.jumpPath = {4, 1};
      break;
    default:  // 4 and the unknown types lead nowhere
      point.canJump = false;
      break;
  }
}

void GrowthExperienceUI::formateDemandStr(const CFGMission& row, GrowthExperienceCellCheckPoint& point) {
  rapidjson::Document params;
  const bool object =
      !row.params.empty() && engine::JsonReader::parse(row.params, params, nullptr) && params.IsObject();
  point.target = object && !row.targetKey.empty() ? intMember(params, row.targetKey.c_str()) : 0;
  const std::string target = number(point.target);
  const LanguageManager& language = *LanguageManager::instance(true);
  auto member = [&](const char* name) { return object ? intMember(params, name) : 0; };
  std::vector<std::string> args;
  switch (row.missionType) {
    case 2:
    case 9:
      if (object) {
        auto rooms = params.FindMember("RoomType");
        if (rooms != params.MemberEnd() && rooms->value.IsArray() && !rooms->value.Empty()) {
          const rapidjson::Value& first = rooms->value[0];
          args.push_back(language.getRoomTypeNameByRoomType(first.IsInt() ? first.GetInt() : 0, true));
        }
      }
      args.push_back(target);
      break;
    case 4:
      args = {language.getSoldiersLanguageByUnitType(member("Unit"))};
      break;
    case 5:
    case 15:
      args = {target};
      break;
    case 7:
      args = {target, language.getLuckDrawNameByType(member("T"))};
      break;
    case 10:
      args = {language.getStageNameByStageId(member("StageId"))};
      break;
    case 11:
    case 12:
      args = {language.getSoldiersLanguageByUnitType(member("Unit")), target};
      break;
    case 13:
      args = {language.getSoldiersLanguageByUnitType(member("Skill")), target};
      break;
    case 3:
    case 6:
    case 8:
    case 14:
    case 16:
      args = {target, target};
      break;
    default:
      break;
  }
  point.demand = language.getLanguage("missionType_formate_" + number(row.missionType), args);
}

std::map<int, GrowthExperienceCellInfo> GrowthExperienceUI::readCSVData() {
  CFGMission::load(false);
  std::map<int, std::vector<const CFGMission*>> byLevel;
  for (const CFGMission& row : CFGMission::array) {
    if (row.kind == CFGMission::kGrowthKind) byLevel[row.level].push_back(&row);
  }
  std::map<int, GrowthExperienceCellInfo> line;
  for (int level = 1; level <= kLevels; ++level) {
    GrowthExperienceCellInfo info;
    info.level = level;
    for (const CFGMission* row : byLevel[level]) {
      GrowthExperienceCellCheckPoint point;
      point.missionId = row->missionId;
      point.title = growupstyle::text("missionTitle_type_" + number(row->missionType));
      inlineJumpDataByMissionType(row->missionType, point);
      formateDemandStr(*row, point);
      std::vector<CommonAwardInfo> awards;
      getCommonAwardInfoByJson(row->awards, awards);
      for (const CommonAwardInfo& award : awards) {
        ItemData item;
        item.kind = static_cast<ItemType>(award.type);
        item.id = award.id;
        item.count = award.num;
        item.showName = false;
        item.showCount = true;
        point.awards.push_back(item);
      }
      info.checkPoints.push_back(point);
    }
    line[level] = info;
  }
  return line;
}

engine::Vec2 GrowthExperienceUI::slotPosition(int index, float pageWidth, float viewHeight, float pageHeight) {
  const int slot = index % kLevelsPerPage;
  const int page = index / kLevelsPerPage;
  return engine::Vec2(kSlots[slot][0] + static_cast<float>(page) * pageWidth,
                      kSlots[slot][1] + (viewHeight - pageHeight) / 2.0f);
}

// --- Requests ----------------------------------------------------------------------

void GrowthExperienceUI::onSwitchToMySelf(TabEvent*) { refresh(); }

void GrowthExperienceUI::refresh() {
  Model::RequestWithCallBack(
      this, kLineRequest, "", [this](std::string reply) { onHttpBack(reply); }, Model::SYNC_NONE);
}

void GrowthExperienceUI::onHttpBack(const std::string& reply) {
  m_levelInfos = readCSVData();
  rapidjson::Document document;
  const bool parsed = engine::JsonReader::parse(reply, document, nullptr) && document.IsObject();
  const rapidjson::Value* data = nullptr;
  if (parsed) {
    auto member = document.FindMember("data");
    if (member != document.MemberEnd() && member->value.IsObject()) data = &member->value;
  }
  if (data) {
    m_curLevel = intMember(*data, "Level");
    for (auto& [level, info] : m_levelInfos) info.state = level > m_curLevel ? kLevelLocked : kLevelInProgress;
    struct Progress {
      int32_t value;
      int32_t state;
    };
    std::map<int32_t, Progress> missions;
    auto list = data->FindMember("L");
    if (list != data->MemberEnd() && list->value.IsArray()) {
      for (const rapidjson::Value& entry : list->value.GetArray()) {
        missions[intMember(entry, "MC")] = Progress{intMember(entry, "MV"), intMember(entry, "MS")};
      }
    }
    for (auto& [level, info] : m_levelInfos) {
      if (info.state != kLevelInProgress) continue;
      bool running = false;
      for (GrowthExperienceCellCheckPoint& point : info.checkPoints) {
        auto found = missions.find(point.missionId);
        if (found != missions.end()) {
          point.state = found->second.state;
          point.value = found->second.value;
          point.demand = SafeFormat::fillInt(point.demand, point.value);
        } else {
          // Not reported: already claimed, shown at its target.
          point.state = kMissionClaimed;
          point.demand = SafeFormat::fillInt(point.demand, point.target);
        }
        running = running || point.state == kMissionInProgress;
      }
      if (!running) info.state = kLevelFinished;
    }
  }
  if (m_selectLevel == -1) {
    const int level = m_curLevel;
    if (m_levelInfos.count(level)) {
      select(level);
      moveTo(level);
    } else {
      // A growth level outside the line selects nothing: the strip is drawn unselected.
      refreshUI();
    }
  } else {
    select(m_selectLevel);
  }
}

void GrowthExperienceUI::select(int level) {
  auto found = m_levelInfos.find(level);
  if (found == m_levelInfos.end()) return;
  if (found->second.state == kLevelLocked) {
    errorToast("growUp_lock");
    return;
  }
  m_selectLevel = level;
  for (auto& [number, info] : m_levelInfos) info.selected = number == level;
  refreshUI();
}

void GrowthExperienceUI::moveTo(int level) {
  auto found = m_levelInfos.find(level);
  if (!scrollView_ || found == m_levelInfos.end() || !found->second.cell) return;
  const float viewWidth = scrollView_->getViewSize().width;
  if (viewWidth <= 0.0f) return;
  const float page = std::floor(found->second.cell->getPositionX() / viewWidth);
  scrollView_->setContentOffset(engine::Vec2(-(viewWidth * page), 0.0f), false);
}

void GrowthExperienceUI::refreshUI() {
  if (!scrollView_) return;
  engine::Node* container = scrollView_->getContainer();
  if (!container) return;
  container->removeAllChildren();
  for (auto& [level, info] : m_levelInfos) info.cell = nullptr;
  const float viewHeight = scrollView_->getViewSize().height;
  const int pages = (static_cast<int>(m_levelInfos.size()) + kLevelsPerPage - 1) / kLevelsPerPage;
  engine::Size page;
  for (int i = 0; i < pages; ++i) {
    engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName(kPageFrame);
    if (!strip) break;
    page = strip->getContentSize();
    strip->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    strip->setPosition(engine::Vec2(static_cast<float>(i) * page.width, viewHeight / 2.0f));
    container->addChild(strip);
  }
  container->setContentSize(engine::Size(static_cast<float>(pages) * page.width, viewHeight));
  int index = 0;
  for (auto& [level, info] : m_levelInfos) {
    GrowthExperienceUICell* cell = GrowthExperienceUICell::showUI();
    if (cell) {
      info.cell = cell;
      cell->setName("growUpLevel" + number(level));
      cell->setData(info);
      cell->setPosition(slotPosition(index, page.width, viewHeight, page.height));
      container->addChild(cell);
    }
    ++index;
  }
  auto selected = m_levelInfos.find(m_selectLevel);
  if (selected == m_levelInfos.end()) return;
  for (int p = 0; p < kPanels; ++p) {
    if (itemNodes_[p]) itemNodes_[p]->setVisible(false);
    if (nullTips_[p]) nullTips_[p]->setVisible(true);
  }
  const std::vector<GrowthExperienceCellCheckPoint>& points = selected->second.checkPoints;
  for (size_t p = 0; p < points.size() && p < static_cast<size_t>(kPanels); ++p) {
    const GrowthExperienceCellCheckPoint& point = points[p];
    if (itemNodes_[p]) itemNodes_[p]->setVisible(true);
    if (nullTips_[p]) nullTips_[p]->setVisible(false);
    if (CollectionView* gifts = m_giftViews[p]) {
      gifts->reloadData();
      const float width = giftNodes_[p] ? giftNodes_[p]->getContentSize().width : 0.0f;
      gifts->setPositionX(point.awards.size() == 1 ? (width - kAwardSize) / 2.0f - 10.0f : 0.0f);
    }
    if (titleLabels_[p]) titleLabels_[p]->setString(point.title);
    if (targetLabels_[p]) targetLabels_[p]->setString(point.demand);
    ControlButtonBase* button = buttons_[p];
    if (!button) continue;
    switch (point.state) {
      case kMissionClaimed:
        button->setGreyState(true);
        button->setBackgroundSprite("generalbutton_small_1_3.png");
        button->setTitle(toastOf("growUp_geted"));
        break;
      case kMissionClaimable:
        button->setGreyState(false);
        button->setBackgroundSprite("generalbutton_small_1_2.png");
        button->setTitle(toastOf("growUp_get"));
        break;
      case kMissionInProgress:
        // A mission that leads somewhere keeps its colour; one that cannot is grey.
        button->setGreyState(!point.canJump);
        button->setBackgroundSprite("generalbutton_small_1_1.png");
        button->setTitle(toastOf(point.canJump ? "growUp_go" : "growUp_not_done"));
        break;
      default:
        break;
    }
  }
}

const GrowthExperienceCellCheckPoint* GrowthExperienceUI::missionOfPanel(int panel) const {
  auto selected = m_levelInfos.find(m_selectLevel);
  if (selected == m_levelInfos.end() || panel < 0) return nullptr;
  const auto& points = selected->second.checkPoints;
  return static_cast<size_t>(panel) < points.size() ? &points[static_cast<size_t>(panel)] : nullptr;
}

void GrowthExperienceUI::onButtonClick(engine::Object* sender, int) {
  int panel = -1;
  for (int p = 0; p < kPanels; ++p) {
    if (sender && sender == buttons_[p]) panel = p;
  }
  const GrowthExperienceCellCheckPoint* point = missionOfPanel(panel);
  if (!point) return;
  switch (point->state) {
    case kMissionClaimed:
      errorToast("growUp_gift_geted");
      break;
    case kMissionClaimable: {
      const int32_t missionId = point->missionId;
      if (!claimsInFlight_.insert(missionId).second) return;
      std::vector<_MsgAward> awards;
      for (const ItemData& item : point->awards) awards.push_back({static_cast<int32_t>(item.kind), item.id, item.count});
      Model::RequestWithCallBack(
          this, kClaimRequest, "{\"MC\":" + number(missionId) + "}",
          [this, missionId, awards](std::string) {
            claimsInFlight_.erase(missionId);
            _MsgData box;
            box.msgType = 5;
            box.content = toastOf("growUp_reward");
            box.awards = awards;
            box.closable = true;
            engine::RefPtr<GrowthExperienceUI> page(this);
            box.closeCallback = [page] {
              if (page->isRunning()) page->refresh();
            };
            PopUpViewManager::showMessage(box);
          },
          Model::SYNC_NONE);
      break;
    }
    case kMissionInProgress:
      if (point->canJump) {
        PopUpViewManager::instance(true)->backToMainHallWithID(
            std::vector<int>(point->jumpPath.begin(), point->jumpPath.end()), nullptr, 0, {});
      } else {
        errorToast("growUp_mission_not_done");
      }
      break;
    default:
      break;
  }
}

// --- The award rows -------------------------------------------------------------

int GrowthExperienceUI::panelOf(const CollectionView* view) const {
  for (int p = 0; p < kPanels; ++p) {
    if (view && view == m_giftViews[p]) return p;
  }
  return -1;
}

engine::Size GrowthExperienceUI::itemSizeForTable(CollectionView*) { return engine::Size(kAwardSize, kAwardSize); }

int GrowthExperienceUI::numberOfItemsInCollectionView(CollectionView* view) {
  const GrowthExperienceCellCheckPoint* point = missionOfPanel(panelOf(view));
  return point ? static_cast<int>(point->awards.size()) : 0;
}

CollectionViewItem* GrowthExperienceUI::CollectionItemAtIndex(CollectionView* view, int index) {
  auto* item = view ? dynamic_cast<CollectionViewCommonItem*>(view->dequeueItem()) : nullptr;
  if (!item) item = CollectionViewCommonItem::createWithCCB(engine::Size(kAwardSize, kAwardSize), ItemStyle_NoNameBigCount);
  if (!item) return nullptr;
  const GrowthExperienceCellCheckPoint* point = missionOfPanel(panelOf(view));
  if (point && index >= 0 && static_cast<size_t>(index) < point->awards.size()) {
    item->setItemData(point->awards[static_cast<size_t>(index)]);
  }
  return item;
}

void GrowthExperienceUI::collectionItemTouched(CollectionView* view, CollectionViewItem* item) {
  const GrowthExperienceCellCheckPoint* point = missionOfPanel(panelOf(view));
  if (!point || !item) return;
  const int index = item->getIndex();
  if (index < 0 || static_cast<size_t>(index) >= point->awards.size()) return;
  const ItemData& award = point->awards[static_cast<size_t>(index)];
  TabTip::TipInfo tip;
  tip.target = item;
  tip.type = TabTip::TipType_Item;
  tip.data = new TabTip::ItemRecord{award.kind, award.id, -1};
  TabTip::showUI(tip);
}

engine::Node* GrowthExperienceUILoader::createNode() const { return engine::createAutoreleased<GrowthExperienceUI>(); }
