#pragma once
// The two pages of the social window's alliance tab: the member's screen
// (`BattleUnionUI`, while the player belongs to an alliance) and the join
// screen (`BattleUnionJoinUI`, without one). Their contents come with the
// alliance screens; here each is a plain node of the page size that the
// window's tab view holds.
#include "Common/component/TabEvent.h"
#include "engine/scene/Node.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"


class BattleUnionJoinUI : public engine::Node, public TabViewCenterCellListener {
 public:
  static BattleUnionJoinUI* showUI(const engine::Size& size);
};
