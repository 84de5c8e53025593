#include "guide/CampaignLoadingUI.h"

CampaignLoadingUI* CampaignLoadingUI::showUI() { return engine::createAutoreleased<CampaignLoadingUI>(); }

void CampaignLoadingUI::setData(int32_t stageClass, int32_t second) {
  stageClass_ = stageClass;
  second_ = second;
}
