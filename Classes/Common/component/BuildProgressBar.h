#pragma once
// The construction bar over a building in the making: the building's icon, a
// fill that grows with the build progress with a light at its tip, a seconds
// countdown and a cancel button. Cancelling asks for confirmation; a yes
// sends the build-cancel command (70102 with the building's id) on the battle
// connection.
#include <cstdint>

#include "engine/scene/Node.h"

namespace engine {
class Object;
class Sprite;
}  // namespace engine

class CharacterNode;
class MenuItemBase;

class BuildProgressBar : public engine::Node {
 public:
  static constexpr int32_t kBuildCancelCommand = 70102;
  static constexpr float kFullWidth = 145.0f;
  static constexpr int32_t kNoviceBuildTimeMs = 5000;
  static constexpr float kLightWidth = 53.0f;
  static constexpr float kLightNarrowWidth = 18.0f;
  static constexpr float kLightNarrowFill = 15.0f;
  static constexpr float kLightGrowingGap = 4.5f;
  static constexpr float kLightGap = 7.0f;
  static constexpr const char* kSheet = "panel/battleUI.plist";

  // The bar of a building of the unit-table type, null when the table has no
  // such row. In the special novice mode every construction takes 5000 ms.
  static BuildProgressBar* create(int32_t unitId, int32_t type, bool noviceSpecial);
  ~BuildProgressBar() override;

  // Progress from 0 to 1; a smaller progress than shown changes nothing.
  void updateProcess(float progress);
  void processUI(float widthIncrease);
  // Buildings of other players cannot be cancelled.
  void hideCancelBtn();
  void cancelBtnClick(engine::Object* sender);
  void doBuildCancel();
  void doNoting();

  int32_t getUnitId() const { return unitId_; }
  int32_t getBuildTime() const { return buildTime_; }
  bool isConfirmationOpen() const { return confirmationOpen_; }
  MenuItemBase* getCancelItem() const { return cancelItem_; }
  engine::Sprite* getProgress() const { return progress_; }
  engine::Sprite* getLight() const { return light_; }
  CharacterNode* getCountdown() const { return countdown_; }

  bool init(int32_t unitId, int32_t type, bool noviceSpecial);

 private:
  void showCountdown(float remainingMs);

  int32_t unitId_ = 0;
  MenuItemBase* cancelItem_ = nullptr;  // in the bar's menu
  bool confirmationOpen_ = false;
  engine::Sprite* progressBackground_ = nullptr;  // child
  engine::Sprite* progress_ = nullptr;            // child
  engine::Sprite* light_ = nullptr;               // child
  CharacterNode* countdown_ = nullptr;            // child
  float fullWidth_ = kFullWidth;
  int32_t buildTime_ = 0;
};
