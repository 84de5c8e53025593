#pragma once
// The ready check of a found match (view 12): the title, one head per seat
// split into the player's side and the opposing side, a ready mark on each
// head whose player confirmed, the count of ready players, a countdown and
// the ready button. The heads come from the room type in `initRoom`; the
// match server's ready list (40308), confirmations (40407) and joining
// records (40322) keep it current, and the ready button sends 30407. It never
// closes itself: the controller's handlers of later messages do.
//
// Records beyond the heads of a side are kept in the room but shown on no
// head. Main thread only.
#include <cstdint>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/MatchRoomPlayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class ControlButtonBase;
class EfRichText;
class PrepareHead;

class PrepareUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "PrepareUI";
  static constexpr const char* kLayout = "ccbi/panel/PrepareUI/PrepareUI.ccbi";
  static constexpr const char* kGuideName = "guide_hall_prepare_ui";
  static constexpr int kViewId = 12;
  static constexpr const char* kSheet = "panel/prepareUI.plist";
  static constexpr float kHeadGap = 50.0f;
  static constexpr float kFrameSeconds = 0.08f;

  // A new ready check, not yet pushed; null when its layout cannot be read.
  static PrepareUI* showUI();

  PrepareUI();
  ~PrepareUI() override;

  // Builds the heads for the room type and seats the player alone; the
  // controller's entry, also on an open screen at a new login reply.
  void initRoom(int roomType);
  void setRoomData(const std::vector<MatchRoomPlayer>& players);
  void setRoom();

  // Match-socket handlers: 40308, 40407, 40322.
  void revReadyList(void* message, unsigned length);
  void revMatchConfirm(void* message, unsigned length);
  void revJoinInRoom(void* message, unsigned length);
  // The ready button (release inside).
  void onTouchButton(engine::Object* sender, int controlEvent);
  // The one-second countdown step.
  void countTime(float dt);
  void prepareEffect();
  void headEffect() {}
  void updataHeadInfo() {}

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onExit() override;

  int getRoomType() const { return roomType_; }
  int getSeatCount() const { return seatCount_; }
  int getCountdown() const { return countdown_; }
  const std::vector<MatchRoomPlayer>& getRoomPlayers() const { return roomPlayers_; }
  const std::vector<int64_t>& getReadyIds() const { return readyIds_; }
  const std::vector<PrepareHead*>& getOwnHeads() const { return ownHeads_; }
  const std::vector<PrepareHead*>& getEnemyHeads() const { return enemyHeads_; }
  EfRichText* getCountdownText() const { return countdownText_; }
  ControlButtonBase* getReadyButton() const { return m_readyBtn; }

 private:
  bool isReady(int64_t playerId) const;
  void fillHeads(const std::vector<PrepareHead*>& heads, const std::vector<const MatchRoomPlayer*>& records);

  engine::Node* m_playerHeadNode = nullptr;
  engine::Node* m_enemyHeadNode = nullptr;
  engine::Node* m_EfRichTextNode = nullptr;
  ControlButtonBase* m_readyBtn = nullptr;
  engine::Label* m_readText = nullptr;
  engine::Label* m_title = nullptr;
  engine::Sprite* m_bluePoint = nullptr;
  engine::Sprite* m_topEffect = nullptr;
  engine::Sprite* m_bottomEffect = nullptr;
  engine::Sprite* m_lightAnimation1 = nullptr;
  engine::Sprite* m_lightAnimation2 = nullptr;
  EfRichText* countdownText_ = nullptr;

  std::vector<MatchRoomPlayer> roomPlayers_;
  std::vector<PrepareHead*> ownHeads_;    // children of m_playerHeadNode
  std::vector<PrepareHead*> enemyHeads_;  // children of m_enemyHeadNode
  std::vector<int64_t> readyIds_;
  int roomType_ = 0;
  int seatCount_ = 0;
  int countdown_ = -1;
  bool firstShow_ = true;
};

class PrepareUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
