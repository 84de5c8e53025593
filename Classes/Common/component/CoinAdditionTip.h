#pragma once
// A queued coin toast: the coin, the word picture, the multiply sign and the
// number picture named by the record's text, in one row on the line y = 0.
// A number picture that does not exist is left out.
#include <vector>

#include "Common/component/BaseTip.h"

namespace engine {
class Sprite;
}  // namespace engine

class CoinAdditionTip : public BaseTip {
 public:
  static constexpr const char* kCoinFrame = "coinIcon.png";
  static constexpr const char* kWordFrame = "coinAdditionTxt.png";
  static constexpr const char* kMultiplyFrame = "multiply.png";
  static constexpr const char* kNumberFolder = "numbers/";
  static constexpr float kGap = 5.0f;
  static constexpr float kHeight = 10.0f;

  static CoinAdditionTip* create(_MessageInfo* info);

  bool init(_MessageInfo* info) override;
  void runTipAction() override;

  // The sprites of the row, left to right.
  const std::vector<engine::Sprite*>& getPictures() const { return pictures_; }

 private:
  std::vector<engine::Sprite*> pictures_;  // children of the tip
};
