/*
 * Declares a table cell that draws a place and its change, and two concrete rows that add the
 * nodes of their own layouts. Each row's loader creates the cell, the layout's nodes then arrive
 * by name, onNodeLoaded finishes the setup, and setData can follow as often as the table reuses
 * the cell. Node pointers start null and stay null when the layout has no node of that name.
 */
#pragma once
// The two row kinds of the leaderboards: a player of the military-rank list
// and an alliance of the alliance list. Both show the place as a medal
// (1 to 3) or as digit pictures (up to 999), and the change of place since
// the last ranking as an arrow with a number.
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/widgets/TableViewCell.h"
#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardCellData.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class PlayerHeadUI;

// What both rows share: the place and its change.
class LeaderboardRankCell : public engine::TableViewCell,
                            public engine::LayoutMemberAssigner,
                            public engine::LayoutNodeLoadedListener {
 public:
  // setData adds this sheet to the frame cache before it draws; code calling setRank or
  // setRankChange directly has to see to that itself.
  static constexpr const char* kSheet = "panel/leaderboardUI.plist";
  // Space between neighbouring digit pictures; none is counted after the last one in the node's
  // width.
  static constexpr float kDigitGap = 3.0f;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Replaces whatever an earlier call showed, so it can be repeated on a reused cell.
  void setRank(int place);
  // Positive is a move up, negative a move down, and 0 shows no number.
  void setRankChange(int change);

  engine::Sprite* getMedal() const { return medalIcon_; }
  engine::Node* getDigits() const { return rankLabel_; }
  engine::Sprite* getChangeIcon() const { return rankChangeIcon_; }
  engine::Label* getChangeLabel() const { return rankChangeLabel_; }

 protected:
  // Protected because the rows fill these three differently: nickname, alliance caption and
  // alliance name for a player; alliance name, leader caption and leader name for an alliance.
  engine::Label* nickNameLabel_ = nullptr;
  engine::Label* unionNameTitle_ = nullptr;
  engine::Label* unionNameLabel_ = nullptr;

 private:
  // Private to the base: the derived rows change the place and arrow nodes only through setRank
  // and setRankChange.
  engine::Sprite* medalIcon_ = nullptr;
  // A plain container despite its name: its children are digit sprites, which setRank rebuilds for
  // places without a medal.
  engine::Node* rankLabel_ = nullptr;
  engine::Sprite* rankChangeIcon_ = nullptr;
  engine::Label* rankChangeLabel_ = nullptr;
};

class LeaderboardCell_MilitaryRank : public LeaderboardRankCell {
 public:
  static constexpr const char* kClassName = "LeaderboardCell_MilitaryRank";
  static constexpr const char* kLayout = "ccbi/panel/LeaderboardUI/LeaderboardCell_MilitaryRank.ccbi";

  // Gives null when the layout does not yield a row of this class.
  static LeaderboardCell_MilitaryRank* create(const engine::Size& size);
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void setData(const LeaderboardCellData_MilitaryRank& row);

 private:
  PlayerHeadUI* headShot_ = nullptr;
  engine::Sprite* sexSignIcon_ = nullptr;
  engine::Sprite* battleRankIcon_ = nullptr;
  engine::Label* battleRankLabel_ = nullptr;
  engine::Node* normalNode_ = nullptr;
  engine::Node* firstNode_ = nullptr;
};

class LeaderboardCell_UnionRank : public LeaderboardRankCell {
 public:
  static constexpr const char* kClassName = "LeaderboardCell_UnionRank";
  static constexpr const char* kLayout = "ccbi/panel/LeaderboardUI/LeaderboardCell_UnionRank.ccbi";

  static LeaderboardCell_UnionRank* create(const engine::Size& size);
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void setData(const LeaderboardCellData_UnionRank& row);

 private:
  // Bound to the layout name "m_headShot", which the player row uses for a PlayerHeadUI.
  engine::Sprite* emblem_ = nullptr;
  engine::Node* averageRank_ = nullptr;
  engine::Label* averageRankLabel_ = nullptr;
  // Holds a rank name, not a figure; its colour follows the rank.
  engine::Label* averageRankValue_ = nullptr;
  engine::Label* teamsLabel_ = nullptr;
  engine::Label* teamsNum_ = nullptr;
};

class LeaderboardCell_MilitaryRankLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

class LeaderboardCell_UnionRankLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
