/*
 * Runs the battle tab: the layout fills the node members, onNodeLoaded builds buttons on them, and
 * every entry adds the role figure and the hall animation where needed. A press on a feature
 * button is reduced to a tag in pressedTag_, which toOpenBattleUI turns into a screen, a scene
 * change or a reconnect. Shortcut buttons go through onShortcutButtonTouchEvent, which also keeps
 * the opened view in shortcutViews_. selectMenuWithTabs feeds deep links into these same two
 * paths, so presses and links share their checks. The opening-time methods work on openSeconds_
 * and openTexts_, and decide openFlags_[2], which gates the competition.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallBattleUI.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/BaseButton.h"
#include "Common/component/DragonBonesSprite.h"
#include "Common/component/MessageTip.h"
#include "app/ControllerLinks.h"
#include "app/GameController.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGOpen.h"
#include "foundation/CFGPublic.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "info/SettingInfo.h"
#include "network/Model.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionMatchUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/HallGrowUpUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSelectBattleUI.h"
#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardUI.h"
#include "ui/Panels/hallUI/HallEvent/HallEventUI.h"
#include "ui/Panels/hallUI/TechnologyUI/TechnologyUI.h"

#include <rapidjson/document.h>

namespace {

// The one control event that counts as a press; onButtonTouchEvent drops all others.
constexpr int kReleaseInside = 32;
// Reconnect flag value that makes toOpenBattleUI return to a room instead of opening what was
// pressed.
constexpr int kCustomRoomKept = 5;
// Window height above which the role figure is raised, by kRoleRise units for each extra unit of
// height.
constexpr float kTallBase = 960.0f;
constexpr float kRoleRise = 1.4f;
constexpr int kSecondsPerDay = 86400;

// Fills a pattern that takes exactly one int. The result is cut at 95 characters, and a doubled
// percent sign comes out as a single one, which lets a pattern be passed on for a second
// formatting.
std::string formatted(const char* pattern, int value) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// "HH:MM" as seconds of the day; false for another text.
bool secondsOf(const std::string& text, int32_t* seconds) {
  // For example "20:30" gives 20 * 3600 + 30 * 60 = 73800.
  int hours = 0;
  int minutes = 0;
  // Both numbers must be read; otherwise the output is left untouched, so callers must test the
  // result before using it.
  if (std::sscanf(text.c_str(), "%d:%d", &hours, &minutes) != 2) return false;
  *seconds = hours * 3600 + minutes * 60;
  return true;
}

// Puts a screen on the view stack with the default options; a screen that could not be created is
// skipped.
void pushDefault(BaseView* view) {
  if (view) view->pushSelfToViewStack();
}

// Same null rule as pushDefault, but with explicit options and the slide animation; the events and
// technology screens are opened this way.
void pushOver(BaseView* view) {
  if (view) view->pushSelfToViewStack(true, false, PopUpAnimate_Slide, true, true);
}

}  // namespace

// The cast gives null when nothing of this class was loaded, so the caller has to check the
// result.
HallBattleUI* HallBattleUI::showUI() {
  const char* layout = PopUpViewManager::useIphoneXCCBI() ? kWideLayout : kLayout;
  return dynamic_cast<HallBattleUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, layout, new HallBattleUILoader(), engine::Director::getInstance()->getWinSize()));
}

// Binds layout nodes by name, so these strings must stay equal to the names in both layout files.
// A member whose name a layout lacks stays null, which is why the code below tests the nodes
// before using them.
bool HallBattleUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_featuresButtonNode0", engine::Node, featureNodes_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_featuresButtonNode1", engine::Node, featureNodes_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_featuresButtonNode2", engine::Node, featureNodes_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_shortcutBtn0", BaseButton, shortcutBtns_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_shortcutBtn1", BaseButton, shortcutBtns_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_shortcutBtn2", BaseButton, shortcutBtns_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_shortcutBtn3", BaseButton, shortcutBtns_[3]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_shortcutBtn4", BaseButton, shortcutBtns_[4]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_openTimeLabel", engine::Label, openTimeLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_menuNode", engine::Node, menuNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_bgEffect", engine::Sprite, bgEffect_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_roleNode", engine::Node, roleNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_bgEffectNode", engine::Node, bgEffectNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_effectSprite", engine::Sprite, effectSprite_);
  // The layout numbers the lock logos from 1, the array from 0: logo 2 belongs to the multiplayer
  // button and logo 3 to the competition.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_lockLogo1", engine::Sprite, lockLogos_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_lockLogo2", engine::Sprite, lockLogos_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_lockLogo3", engine::Sprite, lockLogos_[2]);
  return false;
}

void HallBattleUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  // Images and sheets are loaded first because the buttons built below name their frames.
  addLanguageImage();
  frames.addSpriteFramesWithFile(kSheet);
  // The loop body is empty because the condition does the work: it loads sheets 0, 1, 2 and so on
  // until one fails to load. The numbering must therefore have no gaps, as sheets after a gap
  // would not be reached.
  for (int i = 0; frames.addSpriteFramesWithFile(formatted("panel/hallBattleUIEffect%d.plist", i)); ++i) {
  }

  for (int i = 0; i < kShortcutCount; ++i) {
    BaseButton* button = shortcutBtns_[static_cast<size_t>(i)];
    // A shortcut that the layout leaves out is skipped without shifting the tags and pictures of
    // the others.
    if (!button) continue;
    button->setMode(0);
    button->setTouchScale(true);
    // Tags run from 1 to 5 and are what onShortcutButtonTouchEvent switches on; the slot in
    // shortcutViews_ is the tag minus 1.
    button->setTag(i + 1);
    button->setIcon(formatted("hallBattleUI/shortcutButton_logo_%d.png", i), "");
    // The text label is emptied because the caption comes from the picture set on the next line.
    if (button->getLabel()) button->getLabel()->setString("");
    button->setLabelImgByName(formatted("hallBattleUI/shortcutBtnLabel%d.png", i));
    button->setClickCallBack(std::function<void(engine::Node*)>([this](engine::Node* node) { onShortcutButtonTouchEvent(node); }));
  }
  if (shortcutBtns_[0]) shortcutBtns_[0]->setRedPointListenKey({1, 2, 10});
  if (shortcutBtns_[2]) shortcutBtns_[2]->setRedPointListenKey({4});
  if (shortcutBtns_[3]) shortcutBtns_[3]->setPlaySoundConfig("clickTechnology", kSoundTypeHallEffect);

  if (openTimeLabel_) {
    engine::FontDefinition style = createStrokeByArgs(30, engine::Color3B{221, 221, 221}, false,
                                                      engine::Color3B{0, 0, 0}, true);
    setLabelStyle(openTimeLabel_, style, true, engine::Color3B{0, 0, 0}, 0);
  }
  // All features start as open. Only the third flag is read by toOpenBattleUI, so the competition
  // can be entered until showBattleOpenTime sets that flag to 0.
  openFlags_ = {1, 1, 1};

  const float height = engine::Director::getInstance()->getWinSize().height;
  // Tall windows only: at a height of 1060 the figure moves up by (1060 - 960) * 1.4 = 140, while
  // at 960 or less it stays where the layout put it.
  if (roleNode_ && height > kTallBase) roleNode_->setPositionY(roleNode_->getPositionY() + (height - kTallBase) * kRoleRise);

  static const char* const kLights[kFeatureCount] = {"upLight/%d.png", "downLight/%d.png", "rightLight/%d.png"};
  static const float kFirstLight[kFeatureCount] = {1.0f, 2.4f, 3.8f};
  static const engine::Rect kMasks[kFeatureCount] = {
      engine::Rect(0.6f, 0.5f, 0.1f, 0.1f), engine::Rect(0.7f, 0.6f, 0.1f, 0.1f), engine::Rect(0.4f, 0.45f, 0.1f, 0.1f)};
  // These three tables are indexed by feature, so a further feature needs an entry in each, along
  // with its numbered pictures.
  for (int i = 0; i < kFeatureCount; ++i) {
    engine::Node* holder = featureNodes_[static_cast<size_t>(i)];
    if (!holder) continue;
    // The first holder is renamed so that it can be found by a fixed name.
    if (i == 0) holder->setName(kLeisureNodeName);
    MarkButton* button = MarkButton::showUI();
    if (!button) continue;
    MarkButton::MarkButtonData data;
    data.width = holder->getContentSize().width;
    data.height = holder->getContentSize().height;
    data.pictureFrame = formatted("hallBattleUI/featuresBtn_img_%d.png", i);
    data.labelFrame = formatted("hallBattleUI/featuresBtn_label_%d.png", i);
    data.backgroundFrame = "hallBattleUI/transparentButton.png";
    data.lightPattern = kLights[i];
    // The pattern is formatted twice: here the feature number goes in and the doubled percent sign
    // becomes a placeholder, so feature 1 yields "signalEffect/1/%d.png" for the button to fill
    // with frame numbers.
    data.signalPattern = formatted("signalEffect/%d/%%d.png", i);
    // The first delays of 1.0, 2.4 and 3.8 are 1.4 apart while the repeat delay is the same for
    // all, so the three lights are staggered.
    data.firstLightDelay = kFirstLight[i];
    data.lightRepeatDelay = 3.0f;
    data.stretchRect = engine::Rect(0.1f, 0.45f, 0.8f, 0.06f);
    data.maskRect = kMasks[i];
    holder->addChild(button);
    button->setLocalZOrder(-5);
    button->setParentScale(true);
    // Tag 1, 2 or 3 serves two readers: onButtonTouchEvent stores it as the pressed feature, and
    // getFeatureButton looks the button up by it.
    button->setTag(i + 1);
    button->initButton(data);
    button->setMarkButtonDelegate(this);
    button->bgAndImgSwitchZindex(true);
  }
  const PlayerInfo* player = PlayerInfo::instance(true);
  // Locks are only switched on here, never off, so their hidden state has to come from the layout.
  // They are a picture only; the real check is made on the press.
  if (lockLogos_[1] && !player->canOpenMultiplayerFight(false)) lockLogos_[1]->setVisible(true);
  CFGOpen::load(false);
  const CFGOpen* competition = CFGOpen::getConfig(kCompetitionOpen);
  // The same threshold that toOpenBattleUI applies. Without a table row no lock is shown, which
  // agrees with the needed value of 0 used there.
  if (lockLogos_[2] && competition && player->getClearanceCampaign() < competition->threshold) {
    lockLogos_[2]->setVisible(true);
  }
  createButtonAnimation();
}

// An index outside 0 to 2, a missing holder or a holder without its button gives null. Index 2,
// for example, looks in the third holder for tag 3.
MarkButton* HallBattleUI::getFeatureButton(int index) const {
  engine::Node* holder = index >= 0 && index < kFeatureCount ? featureNodes_[static_cast<size_t>(index)] : nullptr;
  return holder ? dynamic_cast<MarkButton*>(holder->getChildByTag(index + 1)) : nullptr;
}

void HallBattleUI::onEnter() {
  BaseView::onEnter();
  // The panel can be entered more than once; the flag keeps the player-info listener from being
  // added again, which would run the handler several times per event.
  if (!listening_) {
    listening_ = true;
    addCustomListener(Model::kPlayerInfoEvent, [this](engine::CustomEvent* event) { showRoleAnimation(event); });
  }
  // Called directly as well, so the figure appears without waiting for an event; the handler
  // ignores its argument, hence the null.
  showRoleAnimation(nullptr);
  createHallAnimation();
}

// Only the timed routine is stopped; listening_ stays true, so a later entry does not register
// again.
void HallBattleUI::onExit() {
  BaseView::onExit();
  unschedule(&HallBattleUI::countTime);
}

void HallBattleUI::onButtonTouchEvent(engine::Node* button, int controlEvent) {
  if (controlEvent != kReleaseInside || !button) return;
  // The tag is stored before the call because toOpenBattleUI reads the member and takes no tag of
  // its own.
  pressedTag_ = static_cast<int16_t>(button->getTag());
  toOpenBattleUI({}, nullptr);
}

// pressedTag_ must be set beforehand, by a press or by a deep link. A kept room goes first,
// whatever was pressed; then tag 1 is single player, tag 2 is multiplayer, and any other value
// falls to the competition.
void HallBattleUI::toOpenBattleUI(const std::vector<int>& /*path*/, void* /*data*/) {
  PlayerInfo* player = PlayerInfo::instance(true);
  GameController* controller = GameController::instance(true);
  if (player->getReconnectFlag() == kCustomRoomKept) {
    // Back into the kept room; the press itself is dropped.
    player->setReconnectFlag(PlayerInfo::ReconnectFlagNone);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameController::kRemoveDriftMatchingEvent);
    controller->toMatchSocketConnect(0);
    return;
  }
  if (pressedTag_ == 1) {
    // While the novice value is above 0 the player goes straight to campaign scene 0 instead of
    // seeing the mode menu.
    if (ControllerLinks::current().getNovice() > 0) {
      controller->switchCampaignScene(0);
    } else {
      pushDefault(HallSelectBattleUI::showUI(1));
    }
  } else if (pressedTag_ == 2) {
    if (player->canOpenMultiplayerFight(true)) pushDefault(HallSelectBattleUI::showUI(2));
  } else if (openFlags_[2] == 1) {
    // An unfinished rank match is rejoined before the checks for starting something new, so
    // neither canOpenBattle nor the campaign threshold can keep the player out of it.
    if (player->getReconnectFlag() == PlayerInfo::ReconnectFlagRankMatch) {
      controller->toMatchSocketConnect(0);
    } else if (player->canOpenBattle(true)) {
      CFGOpen::load(false);
      const CFGOpen* row = CFGOpen::getConfig(kCompetitionOpen);
      // A missing row means no campaign requirement.
      const int needed = row ? row->threshold : 0;
      if (player->getClearanceCampaign() >= needed) {
        pushDefault(CompetitionMatchUI::showUI());
      } else {
        const LanguageManager* language = LanguageManager::instance(true);
        // The threshold doubles as a stage id, so the tip can name the stage that has to be
        // cleared.
        const std::string text =
            language->getLanguage("CompetitionMatchUI_openTip", {language->getStageNameByStageId(needed)});
        MessageTip::addShowErrorTip(text.c_str(), 1, 2.0f);
      }
    }
  }
}

// Opens the screen of one shortcut and remembers it for selectMenuWithTabs. The remembered pointer
// is not owned and may be null when the screen could not be created.
void HallBattleUI::onShortcutButtonTouchEvent(engine::Node* node) {
  if (!node) return;
  BaseView* view = nullptr;
  switch (node->getTag()) {
    case 1:
      view = HallGrowUpUI::showUI();
      pushDefault(view);
      break;
    case 2:
      view = LeaderboardUI::showUI();
      pushDefault(view);
      break;
    case 3:
      view = HallEventUI::showUI();
      pushOver(view);
      break;
    case 4:
      view = TechnologyUI::showUI();
      pushOver(view);
      break;
    case 5:
      // The video screen pushes itself.
      view = CompetitionVideoUI::showUI();
      break;
    default:
      return;
  }
  // The index is in range because any tag outside 1 to 5 has already returned.
  shortcutViews_[static_cast<size_t>(node->getTag() - 1)] = view;
}

// The first number picks the button: 5 to 9 are shortcuts 0 to 4, and 10 to 12 are feature tags 1
// to 3. With {7, 2}, shortcut 2 is clicked, the events screen opens and receives {2}. Other
// numbers and an empty path do nothing.
void HallBattleUI::selectMenuWithTabs(const std::vector<int>& tabs, void* data) {
  if (tabs.empty()) return;
  const int first = tabs[0];
  const std::vector<int> rest(tabs.begin() + 1, tabs.end());
  if (first >= 5 && first <= 9) {
    const int index = first - 5;
    BaseButton* button = shortcutBtns_[static_cast<size_t>(index)];
    if (!button) return;
    // Cleared first, so that if the click opens nothing the path is not handed to a view left from
    // an earlier press, which may be gone by now.
    shortcutViews_[static_cast<size_t>(index)] = nullptr;
    button->click();
    // The view the click has just opened lives to the end of the frame.
    if (auto* view = dynamic_cast<BaseView*>(shortcutViews_[static_cast<size_t>(index)])) {
      view->selectMenuWithTabs(rest, data);
    }
  } else if (first >= 10 && first <= 12) {
    // Maps 10, 11 and 12 to tags 1, 2 and 3, then takes the same route as a press, with all its
    // checks.
    pressedTag_ = static_cast<int16_t>(first - 9);
    toOpenBattleUI(rest, data);
  }
}

void HallBattleUI::showRoleAnimation(engine::CustomEvent*) {
  const int32_t head = PlayerInfo::instance(true)->getHead();
  // Player-info events can come for other changes too; the figure is rebuilt only when the head
  // differs from the one shown.
  if (head == roleHead_ || !roleNode_) return;
  roleNode_->removeChildByTag(kRoleTag);
  DragonBonesSprite* role = DragonBonesSprite::createPlayerDragonBonesSprite();
  if (!role) return;
  // Odd head numbers get the smaller scale, even ones the larger.
  role->setScale(head % 2 != 0 ? 0.8f : 0.9f);
  role->setTag(kRoleTag);
  role->setAutoReleaseResources(true);
  roleNode_->addChild(role);
  // Recorded only once the figure is in place, so after a failed creation the next event or entry
  // tries again.
  roleHead_ = head;
}

void HallBattleUI::createHallAnimation() {
  // The tag lookup makes repeated entries harmless: the animation is added once. It equals
  // kRoleTag, which is no clash as the two have different parents.
  if (!bgEffectNode_ || bgEffectNode_->getChildByTag(kHallAnimationTag)) return;
  DragonBonesSprite* hall = DragonBonesSprite::create("panel/DragonBonesResources/hallMainUI/zhujiem_ske.json",
                                                      "panel/DragonBonesResources/hallMainUI/zhujiem_tex.json",
                                                      "MovieClip", "zhujiem", "bg");
  if (!hall) return;
  hall->setScale(1.2f);
  hall->setTag(kHallAnimationTag);
  hall->setAutoReleaseResources(true);
  bgEffectNode_->addChild(hall);
}

void HallBattleUI::createButtonAnimation() {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  for (int i = 0; frames.addSpriteFramesWithFile(formatted("panel/hallBattleUIEffect%d.plist", i)); ++i) {
  }
  if (!effectSprite_) return;
  if (auto* loop = ActionFactory::createRepeatForever(kSheet, "hallBattleUIEffect/%d.png", 0.08f, 0.0f)) {
    effectSprite_->runAction(loop);
  }
  // The parent sways rather than the sprite. Both targets are absolute and taken from the starting
  // position, so the motion cannot drift: from y = 300 it goes to 290, then 310, then 290 again, 2
  // seconds per move.
  if (engine::Node* parent = effectSprite_->getParent()) {
    const engine::Vec2 at = parent->getPosition();
    parent->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(2.0f, engine::Vec2(at.x, at.y - 10.0f)),
                                  engine::MoveTo::create(2.0f, engine::Vec2(at.x, at.y + 10.0f))})));
  }
}

void HallBattleUI::getOpenTimeCfg() {
  CFGPublic::load(false);
  const CFGPublic* row = CFGPublic::getConfig("PhaseWarOpen");
  if (!row) return;
  rapidjson::Document windows;
  // Text that does not parse, or is not an array, leaves both lists as they were.
  if (!engine::JsonReader::parse(row->value, windows) || !windows.IsArray()) return;
  // Appended as it is read; nothing reads the table twice.
  for (const rapidjson::Value& window : windows.GetArray()) {
    if (!window.IsObject() || !window.HasMember("S") || !window.HasMember("E") || !window["S"].IsString() ||
        !window["E"].IsString()) {
      continue;
    }
    const std::string start = window["S"].GetString();
    const std::string end = window["E"].GetString();
    int32_t from = 0;
    int32_t to = 0;
    // Both ends must parse before either list grows. openTexts_ and openSeconds_ have to stay the
    // same length, since showBattleOpenTime uses an index found in one to read the other.
    if (!secondsOf(start, &from) || !secondsOf(end, &to)) continue;
    openTexts_.emplace_back(start, end);
    openSeconds_.emplace_back(from, to);
  }
}

void HallBattleUI::countTime(float) { showBattleOpenTime(); }

// Sets the competition flag and the label from the server time. Inside a window the flag is 1 and
// the label is hidden; outside, the flag is 0 and the label names a window; with no windows the
// flag is 0 and the text is empty.
void HallBattleUI::showBattleOpenTime() {
  const SettingInfo* settings = SettingInfo::instance(true);
  const long long now = static_cast<long long>(settings->getServerTime());
  // The second modulo keeps the result between 0 and 86399 even for a negative time: -1 gives -1,
  // then 86399.
  const int32_t second = static_cast<int32_t>(((now % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
  if (openSeconds_.empty()) {
    openFlags_[2] = 0;
    if (openTimeLabel_) openTimeLabel_->setString("");
    return;
  }
  for (const auto& [from, to] : openSeconds_) {
    // Both ends belong to the window, so a window ending at 22:00 is still open at second 79200.
    if (from <= second && second <= to) {
      openFlags_[2] = 1;
      if (openTimeLabel_) {
        openTimeLabel_->setString("");
        openTimeLabel_->setVisible(false);
      }
      return;
    }
  }
  // Takes the first window in table order that starts later, so the table is expected in ascending
  // order. With 10:00 to 12:00 and 20:00 to 22:00, 13:00 selects index 1; at 23:00 none starts
  // later and index 0 stays, the first window of the next day.
  size_t next = 0;
  for (size_t i = 0; i < openSeconds_.size(); ++i) {
    if (openSeconds_[i].first > second) {
      next = i;
      break;
    }
  }
  openFlags_[2] = 0;
  if (openTimeLabel_) {
    openTimeLabel_->setVisible(true);
    openTimeLabel_->setString(LanguageManager::instance(true)->getLanguage(
        "hallBattleUI_openTimeLabel", {openTexts_[next].first, openTexts_[next].second}));
  }
}

engine::Node* HallBattleUILoader::createNode() const { return engine::createAutoreleased<HallBattleUI>(); }
