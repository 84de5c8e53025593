/*
 * Builds the join screen at the size its caller passes, or returns null when the page cannot be
 * created.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionPages.h"

namespace {

template <class Page>
Page* makePage(const engine::Size& size) {
  auto* page = engine::createAutoreleased<Page>();
  if (page) page->setContentSize(size);
  return page;
}

}  // namespace

BattleUnionJoinUI* BattleUnionJoinUI::showUI(const engine::Size& size) { return makePage<BattleUnionJoinUI>(size); }
