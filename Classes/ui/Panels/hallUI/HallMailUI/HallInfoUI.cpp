/*
 * Opens the mail centre and gives the shared tab window what is particular to it: the tab records,
 * the title and the button names. The mail and message tabs use the same page class, told apart by
 * the mail type their page functions carry. Their dots come from the request table of
 * HallMailList.
 */
#include "ui/Panels/hallUI/HallMailUI/HallInfoUI.h"

#include <string>

#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailUI.h"
#include "ui/Panels/hallUI/HallMailUI/HallSysNoticeUI.h"

HallInfoUI::HallInfoUI() : HallTabWindow("m_pHallPlayInfoBar") { addLanguageImage(); }

void HallInfoUI::loadSheet() { engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet); }

HallInfoUI* HallInfoUI::showUI() {
  // The sheet goes into the shared frame cache before the layout is read, so frames looked up by
  // name during loading can be found.
  loadSheet();
  const char* file = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  return dynamic_cast<HallInfoUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, file, new HallInfoUILoader(), BaseViewOption::FullScreen(kViewId)));
}

std::vector<HallTabWindow::Tab> HallInfoUI::tabs() const {
  const auto listTab = [](HallMailList::MailType type) {
    // The type is captured by value because the returned function is called after listTab has
    // ended and its parameter is gone.
    return [type](const engine::Size& size) -> engine::Node* { return HallMailUI::showUI(size, type); };
  };
  const HallMailList::Requests& mail = HallMailList::requestsOf(HallMailList::MailType_Mail);
  const HallMailList::Requests& messages = HallMailList::requestsOf(HallMailList::MailType_Message);
  // The fields go by position, so the notice tab needs its empty braces: they say that it has no
  // dots and keep the two frame names in place.
  return {
      {kNoticeTab, [](const engine::Size& size) -> engine::Node* { return HallSysNoticeUI::showUI(size); }, {},
       "hallMailUI/hallMailUI_sysNotice_normal.png", "hallMailUI/hallMailUI_sysNotice_light.png"},
      {kMailTab, listTab(HallMailList::MailType_Mail), {mail.dot}, "hallMailUI/hallMailUI_mail_normal.png",
       "hallMailUI/hallMailUI_mail_light.png"},
      {kMessageTab, listTab(HallMailList::MailType_Message), {messages.dot},
       "hallMailUI/hallMailUI_msgCentent_normal.png", "hallMailUI/hallMailUI_msgCentent_light.png"},
  };
}

HallTabWindow::Look HallInfoUI::look() const {
  Look dress;
  dress.titleFrame = "hallMailUI/hallMailUI_title.png";
  dress.infoNodeVisible = false;
  return dress;
}

BaseButton* HallInfoUI::makeTabButton(const Tab& tab, const Look& dress) {
  BaseButton* button = HallTabWindow::makeTabButton(tab, dress);
  engine::ControlButton* control = button ? button->getControlButton() : nullptr;
  // The mail tab's control becomes "mailCentreTab1", so changing a TabId value also changes the
  // name by which the tab is found.
  if (control) control->setName("mailCentreTab" + std::to_string(tab.id));
  return button;
}

engine::Node* HallInfoUILoader::createNode() const { return engine::createAutoreleased<HallInfoUI>(); }
