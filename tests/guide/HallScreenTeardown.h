#pragma once
// What a hall screen test of the whole game leaves for the next one: every
// view off the stack, the scene ended and what the hall kept cleared (its
// network notices, the chat listeners and mini chat, the tutorial manager).
#include "Common/PopUpViewManager.h"
#include "guide/GuideManage.h"
#include "support/HallHarness.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatListData.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"

inline void leaveHall(testsupport::HallHarness& harness) {
  if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
  harness.director().reset();
  Singleton<HallNetWork>::singletonClearFunc();
  Singleton<ChatWorldListener>::singletonClearFunc();
  Singleton<ChatPlayerListener>::singletonClearFunc();
  Singleton<HallMiniChatListData>::singletonClearFunc();
  Singleton<GuideManage>::singletonClearFunc();
}
