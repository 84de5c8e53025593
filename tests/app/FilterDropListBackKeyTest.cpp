// In the hall, the back key from the Java layer closes every open filter
// list before it pops a panel; the hall's own "event_battle_close_FilterDropList"
// (for the room and selection screens) is another event and leaves the lists.
#include <gtest/gtest.h>

#include "Common/PopUpViewManager.h"
#include "Common/component/FilterDropList.h"
#include "Common/viewCorrelation/BaseView.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/widgets/ControlButton.h"
#include "app/HallScene.h"
#include "engine/events/EventDispatcher.h"
#include "network/JNICallManager.h"
#include "support/HallHarness.h"

namespace {

class PlainView : public BaseView {
 public:
  static PlainView* create(int id) {
    auto* view = new PlainView();
    view->init();
    view->autorelease();
    view->applyOption(BaseViewOption::FullScreen(id));
    return view;
  }
};

TEST(FilterDropListBackKeyTest, TheBackKeyClosesOpenListsBeforeItPopsAndTheHallsOwnEventDoesNot) {
  testsupport::HallHarness ui;
  HallScene* hall = ui.openHall();
  ASSERT_NE(hall, nullptr);
  PlainView::create(101)->pushSelfToViewStack();
  PlainView::create(102)->pushSelfToViewStack();
  ui.frame();

  engine::Node* parent = engine::Node::create();
  parent->setPosition(400, 600);
  hall->getUILayer()->addChild(parent);
  engine::RefPtr<FilterDropList> drop(FilterDropList::create());
  drop->addTitle("a");
  drop->addTitle("b");
  drop->createSVEx(3, parent, engine::Size(300, 60));
  ui.frame();
  ASSERT_TRUE(testsupport::tap(drop->getFaceButton()));
  ASSERT_TRUE(drop->isOpen());

  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HallScene::kCloseFilterDropListEvent);
  EXPECT_TRUE(drop->isOpen()) << "the hall's announcement is not the lists' close event";

  JNICallManagerJ_sendToNative("iPopUpViewManager::popBackPanelFromBackClick", "");
  ui.frame();
  EXPECT_FALSE(drop->isOpen());
  EXPECT_EQ(PopUpViewManager::instance(true)->getTopView()->getViewID(), 101);
  drop = nullptr;
}

}  // namespace
