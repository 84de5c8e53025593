#include "ui/Panels/hallUI/HallBackPackUI/HallBackPackUI.h"

#include "Common/PopUpViewManager.h"
#include "ui/Panels/hallUI/HallBackPackUI/BattleLuckDrawUI.h"
#include "ui/Panels/hallUI/HallBackPackUI/DrawingDesignUI.h"
#include "ui/Panels/hallUI/HallBackPackUI/MyMaterialUI.h"

HallBackPackUI::HallBackPackUI() : HallTabWindow("m_pHallPlayInfoBar") {}

HallBackPackUI* HallBackPackUI::showUI() {
  const char* file = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  return dynamic_cast<HallBackPackUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, file, new HallBackPackUILoader(), BaseViewOption::FullScreen(kViewId)));
}

std::vector<HallTabWindow::Tab> HallBackPackUI::tabs() const {
  // No tab listens to a notification dot, so the window opens on tab 0.
  std::vector<Tab> list;
  list.push_back({kLuckDrawTab, [](const engine::Size& size) -> engine::Node* { return BattleLuckDrawUI::showUI(size); }, {}});
  list.push_back({kDrawingTab, [](const engine::Size& size) -> engine::Node* { return DrawingDesignUI::showUI(size, 0); }, {}});
  list.push_back({kMaterialTab, [](const engine::Size& size) -> engine::Node* { return MyMaterialUI::showUI(size); }, {}});
  return list;
}

HallTabWindow::Look HallBackPackUI::look() const {
  Look dress;
  dress.normalIcon = "HallBackPackUI/HallBackPackUI_menuLabelN_%d.png";
  dress.selectedIcon = "HallBackPackUI/HallBackPackUI_menuLabelS_%d.png";
  dress.titleFrame = "HallBackPackUI/HallBackPackUI_title.png";
  return dress;
}

engine::Node* HallBackPackUILoader::createNode() const { return engine::createAutoreleased<HallBackPackUI>(); }
