/*
 * Binds the briefing panel's layout nodes, puts skeleton figures and self-typing text boxes on
 * them, and then plays what its callers ask for. Dialog runs as a loop: dialogLoad fills queues of
 * keys, voices and times, updateDialogList hands one group to a box and opens its bubble, and the
 * box's end callback calls updateDialogList again. Explanations skip those queues and go straight
 * into their own box. The zoom, the view animation and the start button work apart from the
 * dialog. Callers learn of progress by polling, for instance isDialogEnd, getViewEnlargeEnd and
 * isViewAniEnd.
 */
#include "guide/CommandUI.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/DialogText.h"
#include "Common/component/DragonBonesSprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "foundation/StrUtils.h"
#include "info/PlayerInfo.h"

namespace {

constexpr const char* kTag = "CommandUI";
constexpr const char* kDialogFamily = "GuideCommandDialog_";
constexpr const char* kExplainFamily = "GuideCommandExplain_";
constexpr const char* kHintOne = "GuideCommandLabel_1";
constexpr const char* kHintThree = "GuideCommandLabel_3";
constexpr const char* kRestAnimation = "budong";
constexpr const char* kStandAnimation = "stand";
constexpr const char* kMovieClip = "MovieClip";
// The commander's texture is one file from this head id on, numbered pages below it.
constexpr int kSingleTextureHead = 101;
constexpr int kHintFontSize = 48;
const engine::Color3B kHintFill{126, 185, 226};
const engine::Color3B kShadow{0, 0, 0};
// openBubble picks from "rest1" to "rest3", so the skeletons of both speakers need animations up
// to this number.
constexpr int kTalkAnimations = 3;
constexpr int kHintTypeFirst = 1;
// Hint types are not label numbers: type 2 is the one that shows label text 3.
constexpr int kHintTypeThree = 2;

// Read anew on each call, so texts and voices follow a changed head, while the commander figure
// keeps the head it was built with.
int headId() { return PlayerInfo::instance(true)->getHead(); }

// A decimal integer as the tutorial table writes it: leading blanks, an
// optional sign, the leading digits; 0 when there are none.
int32_t readTime(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

std::vector<std::string> pieces(const std::string& text) {
  std::vector<std::string> out;
  Util_String_Split(out, text, ',');
  return out;
}

// The text of `key` in `family`: for a commander key (one holding "r") first
// the sex-specific "<family>r<sex><rest>", where rest is the key from its
// first "_" on, then the plain "<family><key>".
std::string keyText(const char* family, const std::string& key, const std::vector<std::string>& args) {
  const LanguageManager* language = LanguageManager::instance(true);
  if (key.find('r') != std::string::npos) {
    const size_t underscore = key.find('_');
    if (underscore == std::string::npos) {
      IV_LOGW(kTag, "commander key \"%s\" has no \"_\": the plain key's text is shown", key.c_str());
    } else {
      char head[16];
      std::snprintf(head, sizeof head, "r%d", CommandUI::getSexIdByHeadId(headId()));
      // With head 101 the key "r_5" gives sex id 1 and the rest "_5", so a dialog asks for
      // "GuideCommandDialog_r1_5"; with head 102 it asks for "GuideCommandDialog_r2_5".
      std::string text = language->getLanguage(family + std::string(head) + key.substr(underscore), args);
      // An empty answer counts as no sex-specific text and falls through to the plain key,
      // "GuideCommandDialog_r_5" in the example.
      if (!text.empty()) return text;
    }
  }
  return language->getLanguage(family + key, args);
}

// Passes a failed create on as null instead of giving up the panel, so the pointers kept from it
// are checked before use. The parent node holds the sprite; the returned pointer does not own it.
DragonBonesSprite* figure(const std::string& skeleton, const std::string& texture, const std::string& dataName,
                          const char* animation, float scale, engine::Node* parent) {
  DragonBonesSprite* sprite = DragonBonesSprite::create(skeleton, texture, kMovieClip, dataName, animation);
  if (sprite == nullptr) return nullptr;
  sprite->setScale(scale);
  if (parent != nullptr) parent->addChild(sprite);
  return sprite;
}

// Takes null, so a member that the layout did not bind can be passed without a check.
void show(engine::Node* node, bool visible) {
  if (node != nullptr) node->setVisible(visible);
}

}  // namespace

// The cast yields null both when nothing was loaded and when the loaded root is of another type,
// so the result needs a check.
CommandUI* CommandUI::showUI() {
  return dynamic_cast<CommandUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "CommandUI", kLayout, new CommandUILoader(), engine::Director::getInstance()->getWinSize()));
}

// Tests for "r" before "n", so a name with both letters counts as the commander's; a name with
// neither has no voice. With head 101, "r_0012" keeps its last five characters, "_0012", and
// becomes "sound/battle/campaign/r1_0012.mp3", while "n1_0003" is used whole as
// "sound/battle/campaign/n1_0003.mp3".
std::string CommandUI::getVoicePath(const std::string& voice) {
  char path[128];
  if (voice.find('r') != std::string::npos) {
    // For a shorter name the unsigned subtraction below would wrap round to a huge offset, and
    // substr would throw std::out_of_range.
    if (voice.size() < kVoiceTail) {
      IV_LOGW(kTag, "commander voice \"%s\" is shorter than %zu characters: no voice", voice.c_str(), kVoiceTail);
      return std::string();
    }
    std::snprintf(path, sizeof path, "sound/battle/campaign/r%d%s.mp3", getSexIdByHeadId(headId()),
                  voice.substr(voice.size() - kVoiceTail).c_str());
    return path;
  }
  if (voice.find('n') != std::string::npos) return "sound/battle/campaign/" + voice + ".mp3";
  return std::string();
}

std::string CommandUI::dialogText(const std::string& key) { return keyText(kDialogFamily, key, {}); }

std::string CommandUI::explainText(const std::string& key) {
  std::vector<std::string> args;
  LanguageManager::getNR(args, PlayerInfo::instance(true)->getNick());
  return keyText(kExplainFamily, key, args);
}

// --- Layout ------------------------------------------------------------------

bool CommandUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  // The quoted names have to match those in the layout file. A name that the layout lacks leaves
  // its pointer null, which is why later code checks these members before using them.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_commandNode", engine::Node, m_commandNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_viewAniNode", engine::Node, m_viewAniNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_viewExplainBg", engine::Node, m_viewExplainBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_viewExplain", engine::Node, m_viewExplain);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_deskAniNode", engine::Node, m_deskAniNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_dialogNode1", engine::Node, m_dialogNode1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_dialogNode2", engine::Node, m_dialogNode2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_dialogBox1", engine::Node, m_dialogBox1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_dialogBox2", engine::Node, m_dialogBox2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_npcNode1", engine::Node, m_npcNode1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_npcNode2", engine::Node, m_npcNode2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_battleStartBtn", engine::ControlButton, m_battleStartBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipLabel", engine::Label, m_tipLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipLabel2", engine::Label, m_tipLabel2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_vagueBg", engine::Sprite, m_vagueBg);
  return false;
}

void CommandUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  buildFigures();
  if (m_commandNode != nullptr) {
    // Anchor and position use the same two fractions, so a node of the window's size covers the
    // window exactly at rest. Scaling works about the anchor, so this is also the point that
    // commandViewEnlarge brings to the window's centre.
    m_commandNode->setAnchorPoint(engine::Vec2(kRestAnchorX, kRestAnchorY));
    m_commandNode->setPosition(restPosition());
  }
  show(m_dialogNode1, false);
  show(m_dialogNode2, false);
  // The callback is the link between groups: without its updateDialogList call the dialog would
  // stop after the first one. It captures the panel as a raw pointer, so the box must not outlive
  // the panel.
  dialogText1 = addBox(m_dialogBox1, [this] {
    closeBubble(m_dialogNode1);
    updateDialogList();
  });
  dialogText2 = addBox(m_dialogBox2, [this] {
    closeBubble(m_dialogNode2);
    updateDialogList();
  });
  // No follow-up is loaded here, because explainShow puts its whole list into the box at once; the
  // end of the box is the end of the explanation.
  explainText_ = addBox(m_viewExplain, [this] {
    show(m_viewExplain, false);
    show(m_viewExplainBg, false);
  });
  // Both labels start with the same text. setClickFunc rewrites the second label but not the
  // first, so the first depends on the text set here.
  const std::string hint = LanguageManager::instance(true)->getLanguage(kHintOne);
  for (engine::Label* label : {m_tipLabel, m_tipLabel2}) {
    if (label == nullptr) continue;
    engine::FontDefinition style = createStrokeByArgs(kHintFontSize, kHintFill, false, engine::Color3B(), true);
    setLabelStyle(label, style, true, kShadow, 1);
    label->setString(hint);
  }
  if (m_battleStartBtn != nullptr) {
    m_battleStartBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onButtonClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

void CommandUI::buildFigures() {
  viewAni = figure("panel/guideCommand/guodu_ske.json", "panel/guideCommand/guodu_tex.json", "guodu", kRestAnimation,
                   1.0f, m_viewAniNode);
  // No pointer is kept for this figure or the desk's: nothing changes their animation later, and
  // the parent node holds them.
  figure("panel/guideCommandView/xuehua_ske.json", "panel/guideCommandView/xuehua_tex.json", "xuehua", "xuehua", 1.0f,
         m_viewAniNode);
  figure("panel/CampaignDeskAni/shan_ske.json", "panel/CampaignDeskAni/shan_tex.json", "shan", "tiaodong", 1.0f,
         m_deskAniNode);
  // Head 7 gives the data name "commandRold7" and the texture pattern "commandRold7_tex_%d.json";
  // head 101 gives the single file "commandRold101_tex.json".
  const int head = headId();
  const std::string dataName = "commandRold" + std::to_string(head);
  const std::string base = "panel/guideCommand/" + dataName;
  // Below the single-file heads the "%d" names the atlas pages 0, 1, 2, ...
  const std::string texture = head < kSingleTextureHead ? base + "_tex_%d.json" : base + "_tex.json";
  commanderAni = figure(base + "_ske.json", texture, dataName, kStandAnimation, kFigureScale, m_npcNode1);
  npcAni = figure("panel/guideCommand/npc1_ske.json", "panel/guideCommand/npc1_tex_%d.json", "npc1", kStandAnimation,
                  kFigureScale, m_npcNode2);
}

// The box takes the holder's size as it is now. A missing holder gives null, which isDialogEnd and
// isExplainEnd count as finished, so a caller waiting on them is not held up by a box that does
// not exist.
DialogText* CommandUI::addBox(engine::Node* holder, std::function<void()> onEnd) {
  if (holder == nullptr) return nullptr;
  DialogText* box = DialogText::create(holder->getContentSize());
  if (box == nullptr) return nullptr;
  box->setPlayEndBack(std::move(onEnd));
  holder->addChild(box);
  return box;
}

// In a window of 1000 by 2000 points this is about (530, 1360). It is computed on each call, so
// resetCommand uses the current window size.
engine::Vec2 CommandUI::restPosition() const {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  return engine::Vec2(kRestAnchorX * window.width, kRestAnchorY * window.height);
}

// --- Dialog ------------------------------------------------------------------

void CommandUI::dialogLoad(const std::string& keys, const std::string& voices, const std::string& times) {
  // Without keys the call changes nothing, so a dialog already queued goes on.
  if (keys.empty()) return;
  const std::vector<std::string> list = StrUtils::split(keys, ",");
  dialogList.assign(list.begin(), list.end());
  // Voice names become paths at loading time, while texts are looked up when their group starts. A
  // name without a voice still adds an empty entry, which keeps the later voices in step with
  // their keys. Loading starts nothing: updateDialogList has to be called for the first group.
  for (const std::string& voice : pieces(voices)) voiceList.push_back(getVoicePath(voice));
  for (const std::string& time : pieces(times)) timeList.push_back(readTime(time));
}

// Takes keys from the front while their prefix stays the same. For "r1_1,r1_2,n1_1" the first call
// moves two lines to box 1 and stops at "n1"; the callback of box 1 then makes the second call,
// which moves "n1_1" to box 2. A key without "_" is its own prefix.
void CommandUI::updateDialogList() {
  std::string group;
  while (!dialogList.empty()) {
    const std::string key = dialogList.front();
    const std::string prefix = key.substr(0, key.find('_'));
    if (group.empty()) group = prefix;
    if (prefix != group) break;
    // Voice and time lists may be shorter than the key list: the keys left over get no voice and a
    // time of 0.
    const std::string voice = voiceList.empty() ? std::string() : voiceList.front();
    const int32_t time = timeList.empty() ? 0 : timeList.front();
    DialogText* box = nullptr;
    if (key.find('r') != std::string::npos) {
      box = dialogText1;
    } else if (key.find("n1") != std::string::npos) {
      box = dialogText2;
    }
    if (box != nullptr) box->addDialog(dialogText(key), voice, time);
    // The entries are popped also for a key that went to no box, so a dropped key takes its voice
    // and time with it instead of leaving them to the next key.
    dialogList.pop_front();
    if (!voiceList.empty()) voiceList.pop_front();
    if (!timeList.empty()) timeList.pop_front();
  }
  // At most one bubble opens per call, and box 1 is asked first.
  if (dialogText1 != nullptr && dialogText1->queuedCount() > 0) {
    openBubble(m_dialogNode1, dialogText1, commanderAni);
  } else if (dialogText2 != nullptr && dialogText2->queuedCount() > 0) {
    openBubble(m_dialogNode2, dialogText2, npcAni);
  }
}

// The box must not be null, which the caller has checked; bubble and speaker may be. The text
// starts at once, while the bubble is still growing.
void CommandUI::openBubble(engine::Node* bubble, DialogText* box, DragonBonesSprite* speaker) {
  if (bubble != nullptr) {
    bubble->setScale(0.0f);
    bubble->runAction(engine::ScaleTo::create(kBubbleSeconds, 1.0f));
    bubble->setVisible(true);
  }
  box->nextTxt();
  // lrand48 is never negative, so the remainder is 0, 1 or 2 and the animation is "rest1", "rest2"
  // or "rest3".
  if (speaker != nullptr) speaker->playAni("rest" + std::to_string(1 + lrand48() % kTalkAnimations));
}

void CommandUI::closeBubble(engine::Node* bubble) {
  if (bubble == nullptr) return;
  // Hiding comes after the shrinking; done first, it would make the bubble vanish with no visible
  // movement.
  bubble->runAction(engine::Sequence::create({engine::ScaleTo::create(kBubbleSeconds, 0.0f), engine::Hide::create()}));
}

bool CommandUI::isDialogEnd() const {
  // An empty key list is not enough, since the lines of the last group have by then left the list
  // but may still be playing in a box.
  return dialogList.empty() && (dialogText1 == nullptr || dialogText1->isExit()) &&
         (dialogText2 == nullptr || dialogText2->isExit());
}

void CommandUI::stopDialog() {
  // With the key list empty, the end callback of a box still speaking finds no further group and
  // just closes its bubble.
  dialogList.clear();
  if (dialogText1 != nullptr) dialogText1->dialogClear();
  if (dialogText2 != nullptr) dialogText2->dialogClear();
}

// --- Explanation -------------------------------------------------------------

void CommandUI::explainShow(const std::string& keys, const std::string& voices, const std::string& times) {
  const std::vector<std::string> keyList = StrUtils::split(keys, ",");
  const std::vector<std::string> voiceNames = StrUtils::split(voices, ",");
  const std::vector<std::string> timeTexts = StrUtils::split(times, ",");
  if (keyList.empty() || explainText_ == nullptr) return;
  // Entries are paired by index. With three keys and one voice, the second and third lines play
  // without sound, and a key without a time gets 0.
  for (size_t i = 0; i < keyList.size(); ++i) {
    const std::string voice = i < voiceNames.size() ? getVoicePath(voiceNames[i]) : std::string();
    const int32_t time = i < timeTexts.size() ? readTime(timeTexts[i]) : 0;
    explainText_->addDialog(explainText(keyList[i]), voice, time);
  }
  show(m_viewExplain, true);
  // Lines added while the box runs wait behind those already in it, so nextTxt is called just for
  // an idle box.
  if (explainText_->isExit()) {
    explainText_->nextTxt();
    show(m_viewExplainBg, true);
  }
}

bool CommandUI::isExplainEnd() const { return explainText_ == nullptr || explainText_->isExit(); }

void CommandUI::stopExplain() {
  // Hiding the box and its background is left to the end callback set in onNodeLoaded.
  if (explainText_ != nullptr) explainText_->dialogClear();
}

// --- Command view ------------------------------------------------------------

void CommandUI::commandViewEnlarge(float seconds, float scale) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Vec2 centre(window.width * 0.5f, window.height * 0.5f);
  // The timed way needs the node to carry the actions. Without it enlargeEnd would not be called
  // and a caller polling getViewEnlargeEnd would wait forever, so a missing node takes the
  // immediate branch, which sets the flag itself.
  if (seconds > 0.0f && m_commandNode != nullptr) {
    viewEnlargeEnd = false;
    // Move and scale run side by side for the same time, so enlargeEnd, chained behind the scale,
    // comes when both are done.
    m_commandNode->runAction(engine::Spawn::create(
        {engine::MoveTo::create(seconds, centre),
         engine::Sequence::create(
             {engine::ScaleTo::create(seconds, scale), engine::CallFunc::create([this] { enlargeEnd(); })})}));
    // The backdrop covers the zoom: with seconds at 1 it fades in until 0.1 s, stays until 1 s and
    // is gone at about 1.1 s.
    if (m_vagueBg != nullptr) {
      m_vagueBg->setOpacity(0);
      m_vagueBg->runAction(engine::FadeIn::create(kBackdropFadeSeconds));
    }
  } else {
    if (m_commandNode != nullptr) {
      m_commandNode->setPosition(centre);
      m_commandNode->setScale(scale);
    }
    viewEnlargeEnd = true;
  }
  // Figures and desk go at the start of the zoom, not at its end, and stay hidden until
  // resetCommand.
  show(m_npcNode1, false);
  show(m_npcNode2, false);
  show(m_deskAniNode, false);
}

void CommandUI::enlargeEnd() {
  if (m_vagueBg != nullptr) {
    // In a zoom shorter than kBackdropFadeSeconds the fade-in is still running here and would work
    // against the fade-out.
    m_vagueBg->stopAllActions();
    m_vagueBg->runAction(engine::FadeOut::create(kBackdropFadeSeconds));
  }
  viewEnlargeEnd = true;
}

void CommandUI::commandViewShowAni(int n) {
  if (viewAni == nullptr || viewAni->getArmatureDisplay() == nullptr) return;
  // The count stored with the animation: it completes, unlike the looping rest.
  viewAni->getArmatureDisplay()->play("gbi" + std::to_string(n), -1);
}

bool CommandUI::isViewAniEnd() const {
  // The name check keeps a display that has played nothing from counting as ended. A missing
  // figure also gives false.
  const engine::ArmatureDisplay* display = viewAni != nullptr ? viewAni->getArmatureDisplay() : nullptr;
  return display != nullptr && !display->getLastAnimationName().empty() && display->isCompleted();
}

// Brings back the resting view after a zoom. Clearing viewEnlargeEnd matters for the next zoom,
// whose caller would otherwise see the old one's result. The dialog queues and an armed click
// action are left alone.
void CommandUI::resetCommand() {
  show(m_npcNode1, true);
  show(m_npcNode2, true);
  show(m_deskAniNode, true);
  if (viewAni != nullptr) viewAni->playAni(kRestAnimation);
  if (m_commandNode != nullptr) {
    m_commandNode->setPosition(restPosition());
    m_commandNode->setScale(1.0f);
  }
  viewEnlargeEnd = false;
  show(m_tipLabel, false);
  show(m_tipLabel2, false);
}

// --- Start button ------------------------------------------------------------

void CommandUI::setClickFunc(std::function<void()> action, int hintType) {
  if (action) {
    show(m_battleStartBtn, true);
    engine::Label* hint = m_tipLabel;
    if (hintType == kHintTypeFirst) {
      show(m_tipLabel2, false);
    } else {
      if (m_tipLabel2 != nullptr) {
        m_tipLabel2->setString(LanguageManager::instance(true)->getLanguage(hintType == kHintTypeThree ? kHintThree
                                                                                                       : kHintOne));
      }
      show(m_tipLabel, false);
      hint = m_tipLabel2;
    }
    if (hint != nullptr) {
      // Arming again while the hint blinks would otherwise add a second endless loop to the same
      // label. One blink takes 1.3 s: 1 s out, then 0.3 s back to full opacity.
      hint->stopAllActions();
      hint->setVisible(true);
      hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
          {engine::FadeOut::create(kHintFadeOutSeconds), engine::FadeTo::create(kHintFadeInSeconds, 255)})));
    }
  } else {
    show(m_battleStartBtn, false);
    show(m_tipLabel, false);
    show(m_tipLabel2, false);
  }
  // Moved last, because the branches above depend on testing it. The assignment also runs for an
  // empty action, which disarms the one before.
  clickFunc = std::move(action);
}

void CommandUI::onButtonClicked(engine::Object* /*sender*/, int /*event*/) {
  if (!clickFunc) return;
  // Taken out first: the action may arm the next one.
  std::function<void()> action = std::move(clickFunc);
  // A moved-from std::function may still hold something. Clearing it makes hasClickFunc false
  // during the action, and a second tap does nothing until a new action is set.
  clickFunc = nullptr;
  action();
}
