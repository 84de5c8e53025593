#pragma once
// The command desk of a commanded campaign stage, read from
// "ccbi/panel/GuideUI/CommandUI.ccbi": the player's commander and an officer
// brief the player over an animated command view, each in a speech bubble
// whose lines type themselves out with their voices, with an explanation box,
// an animated desk, a blurred backdrop and a start button with a blinking
// hint. The panel decides nothing itself: the battle tutorial's steps drive
// it, and the campaign scene shows it in place of the HUD.
//
// A dialog is played group by group, a group being the run of consecutive
// keys with the same prefix (the text before the first "_"): a key holding
// "r" is the commander's (box 1), else one holding "n1" the officer's (box
// 2), any other key is dropped. When the box that played a group has spoken
// its last line its bubble closes and the next group is loaded.
//
// Presentation only: nothing here reads or changes the battle's logic.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"

class DialogText;
class DragonBonesSprite;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class CommandUI : public engine::Layer,
                  public engine::LayoutMemberAssigner,
                  public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/GuideUI/CommandUI.ccbi";
  static constexpr float kBubbleSeconds = 0.2f;
  static constexpr float kFigureScale = 1.4f;
  static constexpr float kRestAnchorX = 0.53f;
  static constexpr float kRestAnchorY = 0.68f;
  static constexpr float kBackdropFadeSeconds = 0.1f;
  static constexpr float kHintFadeOutSeconds = 1.0f;
  static constexpr float kHintFadeInSeconds = 0.3f;
  // Voice names take this many characters from their end.
  static constexpr size_t kVoiceTail = 5;

  static CommandUI* create() { return engine::createAutoreleased<CommandUI>(); }
  // The panel read from its layout at the window size; the caller adds it to its scene.
  static CommandUI* showUI();

  // 1 for an odd head id, 2 for an even one.
  static int getSexIdByHeadId(int headId) { return headId % 2 != 0 ? 1 : 2; }
  // The sound file of a voice name ("" for no voice), for the player's head.
  static std::string getVoicePath(const std::string& voice);
  // The text of a dialog key ("GuideCommandDialog_") or an explanation key
  // ("GuideCommandExplain_", with the player's nickname as its parameter).
  static std::string dialogText(const std::string& key);
  static std::string explainText(const std::string& key);

  // --- Dialog ---
  // Queues the keys with their voices and hold times (comma lists; times in ms).
  void dialogLoad(const std::string& keys, const std::string& voices, const std::string& times);
  // Moves the next group of queued keys into its box and starts it.
  void updateDialogList();
  bool isDialogEnd() const;
  // Loads nothing further; a line on screen still runs out its hold time.
  void stopDialog();

  // --- Explanation ---
  // Appends the lines to the explanation box and starts it unless it runs.
  void explainShow(const std::string& keys, const std::string& voices, const std::string& times);
  bool isExplainEnd() const;
  void stopExplain();

  // --- Command view ---
  // Zooms the view to the window centre at `scale` over `seconds` (at once when 0 or less).
  void commandViewEnlarge(float seconds, float scale);
  bool getViewEnlargeEnd() const { return viewEnlargeEnd; }
  // Plays the view's animation "gbi<n>" for its count.
  void commandViewShowAni(int n);
  bool isViewAniEnd() const;
  void resetCommand();

  // --- Start button ---
  // Arms the button with the action and its hint (type 1: the first hint;
  // 2: the second reading "GuideCommandLabel_3"; other: the second reading
  // "GuideCommandLabel_1"); an empty action hides the button and both hints.
  void setClickFunc(std::function<void()> action, int hintType);
  bool hasClickFunc() const { return static_cast<bool>(clickFunc); }
  void onButtonClicked(engine::Object* sender, int event);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  DragonBonesSprite* getCommanderAni() const { return commanderAni; }
  DragonBonesSprite* getNpcAni() const { return npcAni; }
  DragonBonesSprite* getViewAni() const { return viewAni; }
  DialogText* getDialogText(int box) const { return box == 1 ? dialogText1 : dialogText2; }
  DialogText* getExplainText() const { return explainText_; }
  const std::deque<std::string>& getDialogList() const { return dialogList; }
  const std::deque<std::string>& getVoiceList() const { return voiceList; }
  const std::deque<int32_t>& getTimeList() const { return timeList; }

  engine::Node* m_commandNode = nullptr;
  engine::Node* m_viewAniNode = nullptr;
  engine::Node* m_viewExplainBg = nullptr;
  engine::Node* m_viewExplain = nullptr;
  engine::Node* m_deskAniNode = nullptr;
  engine::Node* m_dialogNode1 = nullptr;
  engine::Node* m_dialogNode2 = nullptr;
  engine::Node* m_dialogBox1 = nullptr;
  engine::Node* m_dialogBox2 = nullptr;
  engine::Node* m_npcNode1 = nullptr;
  engine::Node* m_npcNode2 = nullptr;
  engine::ControlButton* m_battleStartBtn = nullptr;
  engine::Label* m_tipLabel = nullptr;
  engine::Label* m_tipLabel2 = nullptr;
  engine::Sprite* m_vagueBg = nullptr;

 protected:
  ~CommandUI() override = default;

 private:
  void buildFigures();
  DialogText* addBox(engine::Node* holder, std::function<void()> onEnd);
  void closeBubble(engine::Node* bubble);
  void openBubble(engine::Node* bubble, DialogText* box, DragonBonesSprite* speaker);
  void enlargeEnd();
  engine::Vec2 restPosition() const;

  std::function<void()> clickFunc;
  bool viewEnlargeEnd = false;
  DragonBonesSprite* commanderAni = nullptr;  // child of m_npcNode1
  DragonBonesSprite* npcAni = nullptr;        // child of m_npcNode2
  DragonBonesSprite* viewAni = nullptr;       // child of m_viewAniNode
  DialogText* dialogText1 = nullptr;          // child of m_dialogBox1
  DialogText* dialogText2 = nullptr;          // child of m_dialogBox2
  DialogText* explainText_ = nullptr;         // child of m_viewExplain
  std::deque<std::string> dialogList;
  std::deque<std::string> voiceList;
  std::deque<int32_t> timeList;
};

class CommandUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return CommandUI::create(); }
};
