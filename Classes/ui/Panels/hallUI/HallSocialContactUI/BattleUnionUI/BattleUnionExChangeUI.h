#pragma once
// The soldier-item exchange between alliance members (view 52), opened by the
// alliance chat's exchange button and, in agree mode, by an exchange
// request's agree button. Its contents come with the exchange screens; here
// it is the full-screen view that keeps the request it was asked to agree to.
#include <cstdint>
#include <string>

#include "ui/Panels/hallUI/CodeMadeScreen.h"

class BattleUnionExChangeUI : public CodeMadeScreen<BattleUnionExChangeUI, 52> {
 public:
  // Makes the view and returns it pushed.
  static BattleUnionExChangeUI* showUI();
  // Agree mode for the request `tradeId` offering `offeredItem` for `wantedItem`.
  void showAgreeExchangeUI(const std::string& tradeId, int32_t offeredItem, int32_t wantedItem);

  bool isAgreeMode() const { return agreeMode_; }
  const std::string& getTradeId() const { return tradeId_; }
  int32_t getOfferedItem() const { return offeredItem_; }
  int32_t getWantedItem() const { return wantedItem_; }

 private:
  bool agreeMode_ = false;
  std::string tradeId_;
  int32_t offeredItem_ = 0;
  int32_t wantedItem_ = 0;
};
