#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendUI.h"

SocialFriendUI* SocialFriendUI::showUI(const engine::Size& size) {
  auto* page = engine::createAutoreleased<SocialFriendUI>();
  if (page) page->setContentSize(size);
  return page;
}
