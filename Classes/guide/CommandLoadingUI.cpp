#include "guide/CommandLoadingUI.h"

#include "battle/logic/BattleLogic.h"
#include "engine/base/Director.h"

namespace {
constexpr const char* kCheckKey = "CommandLoadingUI::check";
}  // namespace

CommandLoadingUI* CommandLoadingUI::create() { return engine::createAutoreleased<CommandLoadingUI>(); }

bool CommandLoadingUI::init() {
  if (!engine::Layer::init()) return false;
  setContentSize(engine::Director::getInstance()->getWinSize());
  schedule([this](float dt) { check(dt); }, kCheckSeconds, kCheckKey);
  return true;
}

void CommandLoadingUI::check(float /*dt*/) {
  if (logic_ == nullptr || !logic_->isGameBegun()) return;
  unschedule(kCheckKey);
  setVisible(false);
}
