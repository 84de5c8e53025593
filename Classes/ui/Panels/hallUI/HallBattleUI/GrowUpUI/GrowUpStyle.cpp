/*
 * Gathers label styling, text lookup and the reward box into single calls that keep no state of
 * their own. The two styling functions accept null, so a page can pass layout members that were
 * never bound.
 */
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowUpStyle.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "engine/label/Label.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"

namespace growupstyle {

void style(engine::Label* label, int size, engine::Color3B fill, bool outline, bool shadow,
           engine::Color3B shadowColour, short blur) {
  if (!label) return;
  // The outline colour is fixed to black; the caller chooses only whether there is one.
  engine::FontDefinition definition = createStrokeByArgs(size, fill, outline, kBlack, shadow);
  setLabelStyle(label, definition, shadow, shadowColour, blur);
}

void styleButtonTitle(engine::ControlButton* button, int size) {
  if (!button) return;
  // Font and size are stored per state, so each state is set or the title could change its look
  // when pressed or disabled.
  for (int state : {engine::Control::kStateNormal, engine::Control::kStateHighlighted,
                    engine::Control::kStateDisabled}) {
    button->setTitleTTFForState(kGameFontFile, state);
    button->setTitleTTFSizeForState(static_cast<float>(size), state);
  }
  if (engine::Label* title = button->getTitleLabel()) {
    title->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2, -2), 0);
  }
}

std::string text(const std::string& key, const std::vector<std::string>& args) {
  return LanguageManager::instance(true)->getLanguage(key, args);
}

void showAwards(const std::string& title, const std::vector<CommonAwardInfo>& awards) {
  _MsgData box;
  box.msgType = 5;
  box.title = title;
  // An empty list still opens the box, just without rewards.
  for (const CommonAwardInfo& award : awards) box.awards.push_back({award.type, award.id, award.num});
  PopUpViewManager::showMessage(box);
}

}  // namespace growupstyle
