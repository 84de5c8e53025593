#include "ui/Panels/hallUI/CreateRole/RoleCreationLinks.h"

#include "ui/Panels/hallUI/CreateRole/CreateRoleUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignStartUI.h"

void RoleCreationLinks::install() {
  static RoleCreationLinks links;
  LoginScreenLinks::install(&links);
}

BaseView* RoleCreationLinks::showCreateRole() { return CreateRoleUI::showUI(); }

BaseView* RoleCreationLinks::showCampaignStart(std::function<void()> complete) {
  CampaignStartUI* opening = CampaignStartUI::showUI();
  if (!opening) return nullptr;
  // Pushed first, then the function: an opening that cannot play runs it at once.
  opening->pushSelfToViewStack(true, false, PopUpAnimate_Slide, true, true);
  opening->setCompleteFunc(std::move(complete));
  return opening;
}
