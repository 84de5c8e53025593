#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignResultUI.h"

#include "Common/component/ControlButtonBase.h"
#include "ui/Panels/hallUI/HallBattleUI/BattleOutcomeLayer.h"

CampaignResultUI* CampaignResultUI::showUI() { return engine::createAutoreleased<CampaignResultUI>(); }

bool CampaignResultUI::init() {
  if (!engine::Layer::init()) return false;
  battleoutcome::build(*this, outcome_, back_);
  setVisible(false);
  return true;
}

void CampaignResultUI::setBattleLogic(BattleLogic* logic) { win_ = battleoutcome::isWin(logic); }

void CampaignResultUI::setData(const void* /*report*/, unsigned size) { reportSize_ = size; }

void CampaignResultUI::showAni() { battleoutcome::show(outcome_, win_ ? kWinKey : kLoseKey); }
