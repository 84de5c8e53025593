/*
 * Lays out a battle result screen and holds the helpers that judge and print the outcome. `build`
 * returns the two widgets through its reference parameters; the label stays blank until `show` is
 * given a language key, and `isWin` can help the caller choose that key.
 */
#include "ui/Panels/hallUI/HallBattleUI/BattleOutcomeLayer.h"

#include "Common/LabelStyle.h"
#include "Common/component/ControlButtonBase.h"
#include "app/GameController.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "foundation/LanguageManager.h"

namespace battleoutcome {

namespace {
constexpr int kHallScene = 3;
constexpr int kFromBattle = 4;
constexpr float kOutcomeFontSize = 60.0f;
constexpr float kButtonFontSize = 36.0f;
constexpr float kButtonDrop = 150.0f;
}  // namespace

void build(engine::Node& screen, engine::Label*& outcome, ControlButtonBase*& back) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  screen.setContentSize(window);
  const engine::Vec2 middle(window.width * 0.5f, window.height * 0.5f);
  outcome = engine::Label::createWithSystemFont("", "", kOutcomeFontSize);
  outcome->setName("m_outcomeLabel");
  outcome->setPosition(middle);
  screen.addChild(outcome);
  back = ControlButtonBase::create(LanguageManager::instance(true)->getLanguage("common_goBackToHall"), "",
                                   kButtonFontSize);
  back->setName("m_backButton");
  back->setPosition(engine::Vec2(middle.x, middle.y - kButtonDrop));
  // The handler captures nothing, so it relies on neither the label nor the button. If there is no
  // controller, the press does nothing.
  back->addTargetWithActionForControlEvents(
      &screen,
      [](engine::Object* /*sender*/, int /*event*/) {
        if (GameController* games = GameController::instance(false)) games->switchScene(kHallScene, kFromBattle);
      },
      engine::Control::kEventTouchUpInside);
  screen.addChild(back);
}

bool isWin(BattleLogic* logic) {
  // A winner team of 0 or below means nobody has won, so an own team of 0 can't be taken for the
  // winner of an undecided battle.
  if (logic == nullptr || logic->getWinnerTeam() <= 0) return false;
  const BattlePlayer* own = logic->getSelf();
  return own != nullptr && own->getTeam() == logic->getWinnerTeam();
}

void show(engine::Label* outcome, const std::string& key) {
  outcome->setString(LanguageManager::instance(true)->getLanguage(key));
}

}  // namespace battleoutcome
