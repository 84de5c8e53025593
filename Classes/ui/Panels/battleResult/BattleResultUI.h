#pragma once
// The result screen of a battle. This holds what the battle scene hands it:
// how it was opened (0 a live battle's end, 2 a stored result), the battle,
// its battle class and result index, whether the replay button is offered,
// and the result itself (a live battle's packed report or a stored result's
// reply text), plus the player's rank when the battle began; the rows, the
// rewards and the actions are built on it.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/scene/BattleScreens.h"
#include "engine/scene/Layer.h"

class BattleResultUI : public engine::Layer, public BattleResultScreen {
 public:
  static BattleResultUI* showUI(int kind);
  bool init(int kind);

  engine::Node* getScreenNode() override { return this; }
  void setBattleLogic(BattleLogic* logic) override { battleLogic_ = logic; }
  void setBattleType(int32_t battleClass) override { battleType_ = battleClass; }
  void setResultIndex(int32_t index) override { resultIndex_ = index; }
  void setCanPlayBack(bool canPlayBack) override { canPlayBack_ = canPlayBack; }
  void setData(const void* report, unsigned size) override;
  void setData(const std::string& reply) override { reply_ = reply; }

  static void setGameStartRankLv(int32_t rank) { gameStartRankLv_ = rank; }
  static int32_t getGameStartRankLv() { return gameStartRankLv_; }

  int getKind() const { return kind_; }
  BattleLogic* getBattleLogic() const { return battleLogic_; }
  int32_t getBattleType() const { return battleType_; }
  int32_t getResultIndex() const { return resultIndex_; }
  bool getCanPlayBack() const { return canPlayBack_; }
  const std::vector<uint8_t>& getReport() const { return report_; }
  const std::string& getReply() const { return reply_; }

 protected:
  BattleResultUI() = default;
  ~BattleResultUI() override = default;

 private:
  static int32_t gameStartRankLv_;
  int kind_ = 0;
  BattleLogic* battleLogic_ = nullptr;  // the scene's, outlives the screen
  int32_t battleType_ = 0;
  int32_t resultIndex_ = 0;
  bool canPlayBack_ = false;
  std::vector<uint8_t> report_;  // a copy: the link's buffer is gone after the call
  std::string reply_;
};
