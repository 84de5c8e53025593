#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/HallCampaignUI.h"

HallCampaignUI* HallCampaignUI::showUI() { return CodeMadeScreen::showUI(); }
