#include "guide/GuideControllerLinks.h"

#include "guide/GuideManage.h"
#include "ui/Panels/battleLoading/LoadingUI.h"

void GuideControllerLinks::install() {
  static GuideControllerLinks links;
  ControllerLinks::install(&links);
}

void GuideControllerLinks::setLoadingRows(std::vector<LoadingRow>& rows) {
  std::vector<LoadingUI::LoadingUIItemNodeInfo> infos(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    LoadingUI::LoadingUIItemNodeInfo& info = infos[i];
    info.playerId = rows[i].playerId;
    info.photo = rows[i].photo;
    info.colorId = rows[i].color;
    info.nickName = rows[i].nickname;
    info.skillId = rows[i].skillId;
    info.progress = rows[i].percent;
    info.photoFrame = rows[i].state;
    info.isRedTeam = rows[i].teamOne;
  }
  LoadingUI::setBaseData(infos);
}

void GuideControllerLinks::setNovice(int id) { GuideManage::instance(true)->setNovice(id); }

int GuideControllerLinks::getNoviceId(int key) { return GuideManage::getNoviceId(key); }
