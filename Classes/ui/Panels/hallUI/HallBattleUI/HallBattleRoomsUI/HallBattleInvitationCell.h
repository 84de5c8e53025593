#pragma once
// One player the owner of a room (or of a team or competition match) may
// invite: head, name, military rank, online state or what the player is
// doing, and the invite button with the time left before the player can be
// invited again. The list that holds the cell decides its entry, the room's
// fullness and whether inviting is allowed at all; the owning screens switch
// inviting off while they match ("event_common_button_enabled", heard only
// for the cell's owner view id, or by every cell whose owner view id is 0).
#include <cstdint>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class EffectsLayer;
class PlayerHeadUI;

class HallBattleInvitationCell : public BaseView,
                                 public engine::LayoutMemberAssigner,
                                 public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallBattleInvitationCell";
  static constexpr const char* kLayout = "ccbi/panel/HallBattleRoomsUI/HallBattleInvitationCell.ccbi";
  static constexpr const char* kButtonEnabledEvent = "event_common_button_enabled";
  static constexpr int kButtonTitleTag = 1;
  // Activity states of "BS".
  static constexpr int kFree = 0;
  static constexpr int kInBattle = 2;

  // One element of the load reply's "FL".
  struct HallBattleInvitationCellInfo {
    int64_t playerId = 0;      // "PId"
    std::string nickname;      // "NN"
    int32_t sex = 0;           // "SX"
    int32_t head = 0;          // "HP"
    int32_t headFrame = 0;     // "PF"
    int32_t militaryRank = 0;  // "PP"
    int32_t online = 0;        // "ON": 1 online
    int32_t activity = 0;      // "BS"
    int32_t activityTime = 0;  // "BT", seconds
    int32_t serverId = 0;      // "SId"
    int32_t inviteWait = 0;    // "IT", seconds
  };
  // The data of "event_common_button_enabled".
  struct ButtonEnabled {
    int32_t viewId = 0;
    bool enabled = false;
  };

  // A new cell of `size` from its layout; null when the layout cannot be read.
  static HallBattleInvitationCell* showUI(const engine::Size& size);

  HallBattleInvitationCell();

  virtual void updateCellData(const HallBattleInvitationCellInfo& info, bool roomFull);
  virtual int getIndex() const { return index_; }
  virtual void setIndex(int index) { index_ = index; }
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  virtual bool getCanInvite() const { return canInvite_; }
  virtual void setCanInvite(bool canInvite) { canInvite_ = canInvite; }
  virtual int getOwnerViewId() const { return ownerViewId_; }
  virtual void setOwnerViewId(int viewId) { ownerViewId_ = viewId; }

  // "event_common_button_enabled": taken for the owner view id (or by an owner of 0 or less).
  void setCanInvita(engine::CustomEvent* event);
  // Whether a release at `world` hits the shown, touchable invite button.
  bool isTouchInvitationBtn(const engine::Vec2& world) const;

  // The minutes shown for a battle that has run `seconds`.
  static int battleMinutes(int32_t seconds);

  EffectsLayer* getInvitationButton() const { return m_pInvitationBtn; }
  engine::Label* getNameLabel() const { return m_pName; }
  engine::Label* getOnlineLabel() const { return m_pOnline; }
  engine::Label* getWaitLabel() const { return m_pInvitation; }
  engine::Label* getRankLabel() const { return m_pMedalName; }

 private:
  void applyCanInvite();

  PlayerHeadUI* m_pHead = nullptr;
  engine::Sprite* m_pMedal = nullptr;
  engine::Label* m_pName = nullptr;
  engine::Label* m_pOnline = nullptr;
  engine::Label* m_pMedalName = nullptr;
  EffectsLayer* m_pInvitationBtn = nullptr;
  engine::Label* m_pInvitation = nullptr;

  int index_ = 0;
  bool canInvite_ = true;
  int ownerViewId_ = 0;
};

class HallBattleInvitationCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
