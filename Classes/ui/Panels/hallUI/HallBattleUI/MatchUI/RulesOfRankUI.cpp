/*
 * Fills a scrollable panel with rule texts and a grid of rank cells built from the phase table.
 * The layout loader first binds the member nodes, then onNodeLoaded creates the scroll view, sets
 * the texts and calls initCellDatas, which collects the ranks in rankItems_ and hands over to
 * createRankCell. That last step needs the scroll view and three bound nodes, and does nothing
 * when one of them is null. Each cell is loaded from its own layout and finds its badge and name
 * by child tag.
 */
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/RulesOfRankUI.h"

#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGPhase.h"
#include "foundation/LanguageManager.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlueShadow{72, 148, 220};
constexpr engine::Color3B kRankColour{241, 211, 140};
constexpr engine::Color3B kRuleColour{165, 188, 228};
const engine::Size kPanelSize(1171.0f, 634.0f);
constexpr int kBadgeTag = 1;
constexpr int kNameTag = 2;
// Levels up to this one each get a cell; later ones one in three.
constexpr int kLastSingleLevel = 1003;

LanguageManager& language() { return *LanguageManager::instance(true); }

void styled(engine::Label* label, int size, engine::Color3B fill, bool shadow) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, style, shadow, kBlueShadow, 1);
}

// The remainders are taken from left to right: 1007 gives 7, then 1, and is kept, while 1008 gives
// 8, then 2, and is dropped.
bool shownLevel(int level) { return level <= kLastSingleLevel || level % 1000 % 3 == 1; }

// Moves `node` from its layout parent into `container`.
void moveInto(engine::Node* node, engine::Node* container) {
  if (!node) return;
  // This extra reference keeps the node alive between leaving its old parent and joining the
  // container; without it the removal could drop the last one.
  engine::RefPtr<engine::Node> keep(node);
  if (node->getParent()) node->removeFromParent();
  container->addChild(node);
}

}  // namespace

engine::Node* RulesOfRankCellLoader::createNode() const {
  auto* cell = new RulesOfRankCell();
  // A failed init gives up the creation reference at once. On success autorelease passes it on, so
  // the caller has to retain the node or add it to a parent to keep it.
  if (!cell->init()) {
    cell->release();
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

RulesOfRankCell* RulesOfRankCell::showUI() {
  return dynamic_cast<RulesOfRankCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new RulesOfRankCellLoader(), engine::Size(kWidth, kHeight)));
}

void RulesOfRankCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // A child that is missing or of another type becomes null here, which styled and setCellData
  // both accept by skipping it.
  m_rankBadge = dynamic_cast<engine::Sprite*>(getChildByTag(kBadgeTag));
  m_rankNameLabel = dynamic_cast<engine::Label*>(getChildByTag(kNameTag));
  styled(m_rankNameLabel, 30, kRankColour, false);
}

void RulesOfRankCell::setCellData(ItemInfo& info) {
  // The sheet has to be in the frame cache before the badge looks up its frame by name.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/armyrank_icon.plist");
  if (m_rankBadge) m_rankBadge->setSpriteFrame(info.icon);
  if (m_rankNameLabel) m_rankNameLabel->setString(info.name);
}

engine::Node* RulesOfRankUILoader::createNode() const {
  auto* view = new RulesOfRankUI();
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

RulesOfRankUI* RulesOfRankUI::showUI() {
  return dynamic_cast<RulesOfRankUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new RulesOfRankUILoader(),
      BaseViewOption::Fixed(kViewId, "MilitaryRankUI/RulesOfRankUI_title.png", kPanelSize, true, true)));
}

bool RulesOfRankUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rulesNode", engine::Node, m_rulesNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rulesContentNode", engine::Node, m_rulesContentNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_cellsNode", engine::Node, m_cellsNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNode", engine::Node, m_listNode);
  return false;
}

void RulesOfRankUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_listNode) {
    scrollView_ = engine::ScrollView::create(m_listNode->getContentSize());
    scrollView_->setDirection(engine::ScrollView::Direction::Vertical);
    m_listNode->addChild(scrollView_);
  }
  if (m_rulesNode) {
    // The child count is the upper bound for the tags tried, so lines tagged 1 to n each get the
    // text whose key ends in that number; a tag without a label is skipped.
    const size_t rules = m_rulesNode->getChildren().size();
    for (size_t i = 1; i <= rules; ++i) {
      auto* line = dynamic_cast<engine::Label*>(m_rulesNode->getChildByTag(static_cast<int>(i)));
      if (!line) continue;
      line->setString(language().getLanguage("RulesOfRankUI_ruleDec" + std::to_string(i)));
      styled(line, 26, kRuleColour, false);
    }
  }
  if (m_rulesContentNode) {
    if (auto* title = dynamic_cast<engine::Label*>(m_rulesContentNode->getChildByTag(kGridTitleTag))) {
      title->setString(language().getLanguage("RulesOfRankUI_ruleDetailTitle"));
      styled(title, 30, kWhite, true);
    }
  }
  // Comes last because createRankCell, reached from here, returns early without the scroll view
  // made above.
  initCellDatas();
}

void RulesOfRankUI::initCellDatas() {
  CFGPhase::load(false);
  for (const CFGPhase& row : CFGPhase::array) {
    if (!shownLevel(row.id)) continue;
    // One point past the row's start stands for the whole rank: a row with beginPoints 100 is
    // looked up with 101, for both the icon and the name. Table order becomes grid order.
    const int value = row.beginPoints + 1;
    ItemInfo info = getItemInfoByType(ItemTypeArmyRank, value, false, false);
    info.name = language().getMilitaryRankNameByLv(value, false);
    rankItems_.push_back(info);
  }
  createRankCell();
}

std::vector<RulesOfRankCell*> RulesOfRankUI::getCells() const {
  std::vector<RulesOfRankCell*> cells;
  if (!m_cellsNode) return cells;
  for (engine::Node* child : m_cellsNode->getChildren()) {
    if (auto* cell = dynamic_cast<RulesOfRankCell*>(child)) cells.push_back(cell);
  }
  return cells;
}

void RulesOfRankUI::createRankCell() {
  if (!scrollView_ || !m_cellsNode || !m_rulesContentNode || !m_listNode) return;
  const int count = static_cast<int>(rankItems_.size());
  // Rounds up so that a partly filled row counts: 10 ranks give (10 + 3) / 4 = 3 rows, and none
  // give 0.
  const int rows = (count + kColumns - 1) / kColumns;
  engine::Node* container = engine::Node::create();
  for (int i = 0; i < count; ++i) {
    RulesOfRankCell* cell = RulesOfRankCell::showUI();
    if (!cell) continue;
    cell->setCellData(rankItems_[static_cast<size_t>(i)]);
    // Y grows upwards, so the first row gets the largest value. With 10 ranks in 3 rows, index 0
    // sits at (70, 440) and index 5 at (346, 220). The place depends on the index alone, so a cell
    // that fails to load leaves a gap and shifts no other.
    cell->setPosition(kFirstColumnX + kColumnStep * static_cast<float>(i % kColumns),
                      kRowStep * static_cast<float>(rows - 1 - i / kColumns));
    m_cellsNode->addChild(cell);
  }
  m_cellsNode->setContentSize(engine::Size(m_cellsNode->getContentSize().width, kRowStep * static_cast<float>(rows)));
  m_cellsNode->setPositionY(50.0f);
  moveInto(m_cellsNode, container);
  moveInto(m_rulesContentNode, container);
  // Read only after the cells node was resized to its rows, since the title's position and the
  // scroll range both build on this height.
  const float cellsHeight = m_cellsNode->getContentSize().height;
  const float rulesHeight = m_rulesContentNode->getContentSize().height;
  m_rulesContentNode->setPositionY(cellsHeight + rulesHeight);
  const engine::Size content(m_listNode->getContentSize().width, cellsHeight + rulesHeight - 10.0f);
  container->setContentSize(content);
  scrollView_->setContainer(container);
  scrollView_->setContentSize(content);
  // The offset lines up the top edges of content and view: a list 500 high with content of 950
  // gives -450. An offset of 0 would show the bottom rows first.
  scrollView_->setContentOffset(engine::Vec2(0.0f, m_listNode->getContentSize().height - content.height), false);
}
