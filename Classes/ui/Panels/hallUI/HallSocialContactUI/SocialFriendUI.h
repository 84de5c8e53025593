#pragma once
// The page of the social window's friends tab, built at the page size the
// window gives it. Its friend list, records and request views come with the
// friends page's own change; here it is the plain page node the tab holds.
#include "Common/component/TabEvent.h"
#include "engine/scene/Node.h"

class SocialFriendUI : public engine::Node, public TabViewCenterCellListener {
 public:
  static SocialFriendUI* showUI(const engine::Size& size);
};
