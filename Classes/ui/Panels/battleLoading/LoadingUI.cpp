#include "ui/Panels/battleLoading/LoadingUI.h"

#include <cstdlib>

#include <algorithm>
#include <cstdio>

#include "engine/base/Director.h"
#include "engine/label/Label.h"

LoadingUI* LoadingUI::showUI() {
  auto* screen = new LoadingUI();
  if (!screen->init()) {
    screen->release();
    return nullptr;
  }
  screen->autorelease();
  return screen;
}

bool LoadingUI::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  setContentSize(window);
  reloadNode_ = engine::Node::create();
  reloadNode_->setVisible(false);
  addChild(reloadNode_);
  reloadLabel_ = engine::Label::createWithSystemFont("", "Arial", 30.0f);
  reloadLabel_->setPosition(engine::Vec2(window.width / 2.0f, window.height / 2.0f));
  reloadNode_->addChild(reloadLabel_);
  return true;
}

void LoadingUI::showReloadNode(bool show) { reloadNode_->setVisible(show); }

void LoadingUI::updateReloadProcess(int percent) {
  reloadPercent_ = std::clamp(percent, 0, 100);
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", reloadPercent_);
  reloadLabel_->setString(text);
}

std::vector<LoadingUI::LoadingUIItemNodeInfo> LoadingUI::m_pItemNodeInfoVec;

LoadingUI::LoadingUIItemNodeInfo::LoadingUIItemNodeInfo()
    : progress(static_cast<int32_t>(static_cast<double>(lrand48()) / 2147483648.0 * 40.0)) {}

void LoadingUI::setBaseData(std::vector<LoadingUIItemNodeInfo>& rows) { m_pItemNodeInfoVec = rows; }
