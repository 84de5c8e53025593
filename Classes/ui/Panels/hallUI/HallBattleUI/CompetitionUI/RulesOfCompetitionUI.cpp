/*
 * Builds a rules page whose paragraphs are laid out by measured height and placed in a vertical
 * scroll view. The layout supplies the captions, a background and a marker node whose position and
 * size serve as layout numbers. All the work happens in onNodeLoaded, in a fixed order: the
 * paragraphs are stacked from the bottom up, their heights size the background, and that height
 * then places the upper content and sets the scroll range. The layout's own nodes are moved into
 * the scroll container rather than copied.
 */
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/RulesOfCompetitionUI.h"

#include <cstdio>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/LanguageManager.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kTitleShadow{72, 148, 220};
constexpr engine::Color3B kRuleColour{165, 188, 228};
constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";
constexpr float kRulesX = 17.0f;
constexpr float kContentGap = 5.0f;

std::string numbered(const char* pattern, int value) {
  char key[64];
  std::snprintf(key, sizeof key, pattern, value);
  return LanguageManager::instance(true)->getLanguage(key);
}

void style(engine::Label* label, int size, engine::Color3B fill, bool shadow) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, definition, shadow, kTitleShadow, 1);
}

// Takes the node from its parent into `container` at `at`.
void moveInto(engine::Node* node, engine::Node* container, const engine::Vec2& at) {
  if (!node) return;
  // The parent may hold the last reference, so the node is retained across the move; otherwise
  // removeFromParent could destroy it before addChild. The release hands ownership to the
  // container.
  node->retain();
  node->removeFromParent();
  node->setPosition(at);
  container->addChild(node);
  node->release();
}

}  // namespace

RulesOfCompetitionUI* RulesOfCompetitionUI::showUI() {
  const BaseViewOption option = BaseViewOption::Fixed(kViewId, kTitleFrame, engine::Size(1171.0f, 634.0f), true, true);
  return dynamic_cast<RulesOfCompetitionUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new RulesOfCompetitionUILoader(), option));
}

bool RulesOfCompetitionUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                     engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_raceName1", engine::Label, m_raceName[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_raceName2", engine::Label, m_raceName[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_raceName3", engine::Label, m_raceName[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_raceName4", engine::Label, m_raceName[3]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_raceProcessLabel", engine::Label, m_raceProcessLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_raceDescriptionLabel", engine::Label, m_raceDescriptionLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rulesContentNode", engine::Node, m_rulesContentNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rulesNode", engine::Node, m_rulesNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rulesBg", engine::NineSliceSprite, m_rulesBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_initPosNode", engine::Node, m_initPosNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNode", engine::Node, m_listNode);
  return false;
}

// The gap is counted between paragraphs but not after the last, and y0 is used as padding below
// and above. Heights 30 and 50 with y0 20 and gap 10 give 40 + 30 + 10 + 50 = 130; no heights give
// 2 * y0.
float RulesOfCompetitionUI::backgroundHeight(const std::vector<float>& heights, float y0, float gap) {
  float total = 0.0f;
  for (size_t i = 0; i < heights.size(); ++i) total += heights[i] + (i + 1 < heights.size() ? gap : 0.0f);
  return 2.0f * y0 + total;
}

void RulesOfCompetitionUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  LanguageManager& language = *LanguageManager::instance(true);
  style(m_raceProcessLabel, 30, kWhite, true);
  style(m_raceDescriptionLabel, 30, kWhite, true);
  if (m_raceProcessLabel) m_raceProcessLabel->setString(language.getLanguage("RulesOfCompetitionUI_raceProcessLabel"));
  if (m_raceDescriptionLabel) {
    m_raceDescriptionLabel->setString(language.getLanguage("RulesOfCompetitionUI_raceDescriptionLabel"));
  }
  for (int stage = 1; stage <= kStages; ++stage) {
    style(m_raceName[stage - 1], 30, kWhite, true);
    if (m_raceName[stage - 1]) m_raceName[stage - 1]->setString(numbered("CompetitionMatchUI_contestStage%d", stage));
  }
  // The captions are already set at this point; without one of these four nodes no paragraphs or
  // scroll view are made.
  if (!m_initPosNode || !m_rulesNode || !m_rulesBg || !m_listNode) return;
  // The marker node is read for numbers only: its position is the first paragraph's corner, its
  // width the side margin and its height the gap between paragraphs. Resizing it in the layout
  // changes the text's spacing.
  const engine::Vec2 start = m_initPosNode->getPosition();
  const float margin = m_initPosNode->getContentSize().width;
  const float gap = m_initPosNode->getContentSize().height;
  const float panelWidth = m_rulesBg->getContentSize().width;
  // From the lowest paragraph (4) up to the highest (0).
  engine::Vec2 point = start;
  std::vector<float> heights;
  // Sized up front because the loop fills it from the last index down.
  paragraphs_.assign(kParagraphs, nullptr);
  for (int n = kParagraphs - 1; n >= 0; --n) {
    engine::FontDefinition definition = createStrokeByArgs(24, kRuleColour, false, kBlack, false);
    // The width is fixed and the height left at 0, so the wrapped text decides the height: a panel
    // of 1000 with a margin of 20 wraps at 960.
    engine::Label* paragraph = engine::Label::createWithTTF(numbered("RulesOfCompetitionUI_rules%d", n), kFont, 24.0f,
                                                            engine::Size(panelWidth - 2.0f * margin, 0.0f));
    setLabelStyle(paragraph, definition, false, kBlack, 1);
    // With the anchor at the bottom left, point is the paragraph's lower edge, and adding its
    // height and the gap gives the next one's. From y 20, a height of 30 and a gap of 10 lead to
    // 60.
    paragraph->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    paragraph->setHorizontalAlignment(engine::TextHAlignment::Left);
    paragraph->setPosition(point);
    paragraph->setName("rulesParagraph" + std::to_string(n));
    m_rulesNode->addChild(paragraph);
    paragraphs_[static_cast<size_t>(n)] = paragraph;
    // Read after the text, wrap width and style are set, since all of them can affect the height.
    const float height = paragraph->getContentSize().height;
    heights.push_back(height);
    point.y += height + gap;
  }
  // point.y cannot serve here, as it ends one gap above the highest paragraph.
  const float bgHeight = backgroundHeight(heights, start.y, gap);
  m_rulesBg->setPreferredSize(engine::Size(panelWidth, bgHeight));
  const engine::Size viewport = m_listNode->getContentSize();
  scrollView_ = engine::ScrollView::create(viewport);
  scrollView_->setName("rulesScroll");
  scrollView_->setDirection(engine::ScrollView::Direction::Vertical);
  m_listNode->addChild(scrollView_);
  engine::Layer* container = engine::Layer::create();
  const float contentHeight = (m_rulesContentNode ? m_rulesContentNode->getContentSize().height : 0.0f) + bgHeight;
  // The paragraphs are children of m_rulesNode and move along with it.
  moveInto(m_rulesNode, container, engine::Vec2(kRulesX, 0.0f));
  // y grows upwards, so this offset puts the content node above the rules block.
  moveInto(m_rulesContentNode, container, engine::Vec2(0.0f, bgHeight + kContentGap));
  container->setContentSize(engine::Size(viewport.width, contentHeight));
  scrollView_->setContainer(container);
  scrollView_->setContentSize(engine::Size(viewport.width, contentHeight));
  // Opens at the top, since offset 0 would show the bottom of the content: a content height of 900
  // in a viewport of 500 gives -400. Content of 400 gives +100, which lifts it to the upper edge.
  scrollView_->setContentOffset(engine::Vec2(0.0f, -(contentHeight - viewport.height)), false);
}

engine::Node* RulesOfCompetitionUILoader::createNode() const { return engine::createAutoreleased<RulesOfCompetitionUI>(); }
