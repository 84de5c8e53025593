#pragma once
// One room of the room list: its name, players, map with thumbnail, fog,
// lock, closed and in-battle marks, and the join and watch buttons. A locked
// room opens the password box; an open one sends the join (30320) or watch
// (30329) request with an empty password.
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class ControlButtonBase;

class HallBattleRoomsLiseCell : public engine::Layer,
                                public engine::LayoutMemberAssigner,
                                public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallBattleRoomsListCell";
  static constexpr const char* kLayout = "ccbi/panel/HallBattleRoomsUI/HallBattleRoomsListCell.ccbi";

  // A new cell of `size` from its layout; null when it cannot be read.
  static HallBattleRoomsLiseCell* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Fills the cell from the stored room at `index`; hides it when there is none.
  void setCellDataWithIndex(int index);
  // Stores the flag and enables the join button again.
  void setSelected(bool selected);
  bool getSelected() const { return selected_; }
  int getInfoIndex() const { return index_; }

  // The join and watch buttons (release inside).
  void toTouchButton(engine::Object* sender, int controlEvent);
  void watchingButton(engine::Object* sender, int controlEvent);

  engine::Label* getRoomName() const { return m_roomName; }
  engine::Label* getPeopleValue() const { return m_numOfPeopleValue; }
  engine::Label* getMapName() const { return m_mapName; }
  engine::Label* getFog() const { return m_fog; }
  ControlButtonBase* getJoinButton() const { return m_joinBtn; }
  ControlButtonBase* getWatchingButton() const { return m_watchingBtn; }
  engine::Sprite* getPasswordFlag() const { return m_passWordFlag; }
  engine::Sprite* getInBattleFlag() const { return m_inBattleFlag; }
  engine::Sprite* getUnOpenFlag() const { return m_unOpenFlag; }
  engine::Sprite* getMapSprite() const { return m_mapSprite; }

 private:
  // Join (mode 1) or watch (mode 2) the room of this cell.
  void enterRoom(short mode);

  int index_ = -1;
  bool selected_ = false;
  engine::Node* m_numNode = nullptr;
  engine::Label* m_roomName = nullptr;
  engine::Label* m_numOfPeopleValue = nullptr;
  ControlButtonBase* m_joinBtn = nullptr;
  ControlButtonBase* m_watchingBtn = nullptr;
  engine::Sprite* m_passWordFlag = nullptr;
  engine::Label* m_fog = nullptr;
  engine::Sprite* m_inBattleFlag = nullptr;
  engine::Sprite* m_unOpenFlag = nullptr;
  engine::Sprite* m_battleType = nullptr;
  engine::Label* m_mapName = nullptr;
  engine::Sprite* m_mapSprite = nullptr;
};

class HallBattleRoomsLiseCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
