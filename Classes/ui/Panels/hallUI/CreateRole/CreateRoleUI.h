#pragma once
// The role creation screen (view 16), full screen: a new player first picks
// one of the four heads (each with its frame animation and a voice line),
// confirms it, then names the role, typed or drawn from the random names the
// game server hands out ("10203"), and creates it ("10201"). A good reply
// stores the role in the data store, announces "event_create_rolo_complete"
// (the login screen then plays the campaign opening) and reports it to the
// login mode. Start-up steps 256 (opened), 257 (head confirmed) and 258
// (created) are reported.
//
// The create request has no cover, and one is sent at a time: a press of the
// start button while it is on its way sends nothing (a second one could
// create or name the role twice); any end of the request (a refusal, a
// time-out, a cut link) lets the next press send, and a good reply hides the
// button. The reply stores the name its request sent, whatever the edit box
// holds by then.
//
// Main thread only.
#include <deque>
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "login/LoginScreenLinks.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class EditBox;
class Sprite;
}  // namespace engine

class ControlButtonBase;
class RoleHeadTableView;

class CreateRoleUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 16;
  static constexpr const char* kClassName = "CreateRoleUI";
  static constexpr const char* kLayout = "ccbi/panel/createRoleUI/createRoleUI.ccbi";
  static constexpr const char* kCompleteEvent = LoginScreenLinks::kCreateRoleCompleteEvent;
  static constexpr const char* kRandomNamesRequest = "10203";
  static constexpr const char* kCreateRequest = "10201";
  static constexpr short kMinNickLength = 4;
  static constexpr short kMaxNickLength = 12;
  // Names asked for at a time, and the fewest left before the dice asks for more.
  static constexpr int kNamesAsked = 20;
  static constexpr size_t kNamesBeforeRequest = 6;
  static constexpr int kRoleTag = 100;

  CreateRoleUI();

  // The screen loaded from its layout, not pushed (the caller pushes it); null when it cannot be read.
  static CreateRoleUI* showUI();

  // The display length of a nickname: an ASCII character counts 1, every
  // other character (a UTF-8 sequence, as long as its lead byte says) 2.
  static int nickDisplayLength(const std::string& text);
  // The names of a "10203" reply in their order: the texts of "data"."L";
  // none for a reply without a "data" object or without that array.
  static std::vector<std::string> readRandomNames(const std::string& reply);
  // Whether a "10201" reply has a "data" object, and its "SPK" text ("" when missing).
  static bool readCreatedRole(const std::string& reply, std::string* spk);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onEnter() override;

  void toTouchCell(engine::CustomEvent* event);
  void showRoleAnimation();
  void toShowRole(engine::Node* holder, float scale);
  void toTouchStart(engine::Object* sender, int event);
  void toTouchRandBtn(engine::Object* sender, int event);
  void getRandName();

  short getRoleId() const { return roleId_; }
  const std::deque<std::string>& getRandomNames() const { return randomNames_; }
  engine::EditBox* getNickEditBox() const { return editBox_; }
  RoleHeadTableView* getHeadTable() const { return headTable_; }
  unsigned int getVoiceId() const { return voiceId_; }

 private:
  void onRandomNames(const std::string& reply);
  void onCreateRole(const std::string& reply, const std::string& sentNick, short sentRole);
  // The first rule a nickname breaks, as its language key; null when it passes.
  const char* nickFault(const std::string& text) const;
  void takeFirstName();

  engine::Node* m_headListNode = nullptr;
  engine::Sprite* m_selectRole = nullptr;
  ControlButtonBase* m_selectBtn = nullptr;
  engine::Node* m_createNode = nullptr;
  engine::Node* m_inputNode = nullptr;
  ControlButtonBase* m_randBtn = nullptr;
  ControlButtonBase* m_startGame = nullptr;
  engine::Node* m_myRole = nullptr;

  engine::EditBox* editBox_ = nullptr;
  std::string placeholder_;
  RoleHeadTableView* headTable_ = nullptr;
  short roleId_ = 1;
  GameRequestGate createGate_;
  std::deque<std::string> randomNames_;
  unsigned int voiceId_ = 0;
};

class CreateRoleUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
