/*
 * Runs the resource download screen from the announced size to the restart of the client. showUI()
 * finds or loads the view, then msgViewInit() either schedules goUpdate() or shows the question
 * whose button calls it. goUpdate() hands the work to UpdateResManager, and meanwhile speed events
 * reach refreshUI(), which adds each report to a running count and animates the bar from the old
 * fraction to the new one. After a failed file the message box leads to overTimeReload(), which
 * checks again and can bring the screen back with a new total.
 */
#include "login/UpdateResUI.h"

#include <cstdio>
#include <vector>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/UnitProgressBar.h"
#include "engine/base/Log.h"
#include "engine/events/CustomEvent.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"
#include "info/ClientInfo.h"
#include "login/LoginScreenSheets.h"
#include "login/ProgressSteps.h"
#include "login/StepPostManager.h"
#include "login/UpdateRestartBox.h"
#include "network/KHttpRequest.h"
#include "network/UpdateResManager.h"

namespace {

constexpr const char* kTag = "UpdateResUI";
constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kQuestionColour{155, 209, 254};
constexpr engine::Color3B kTipColour{216, 216, 216};
constexpr engine::Color3B kStateColour{211, 177, 87};
constexpr engine::Color3B kFigureColour{214, 214, 214};
constexpr int kDoneStep = 9;
constexpr int kRestartStep = 10;
constexpr float kGoDownloadDelay = 0.1f;
constexpr float kFinishDelay = 2.0f;
constexpr Model::Sync kCheckSync = Model::SYNC_RETRY;

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

void styleLabel(engine::Label* label, int size, engine::Color3B colour, bool outline, bool shadow) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, colour, outline, kBlack, shadow);
  style.fontName = kFont;
  setLabelStyle(label, style, shadow, kBlack, 1);
}

UpdateResManager& updates() { return *UpdateResManager::instance(true); }

}  // namespace

UpdateResUI::UpdateResUI() {
  // The listener is in place before the layout assigns its members, so refreshUI() has to test the
  // labels and the bar for null.
  addCustomListener(KHttpRequest::kDownloadSpeedEvent, [this](engine::CustomEvent* event) { refreshUI(event); });
  addLoginScreenSheets();
}

UpdateResUI::~UpdateResUI() { totalSize_ = 0; }

UpdateResUI* UpdateResUI::showUI(long total) {
  PopUpViewManager* views = PopUpViewManager::instance(true);
  // The cast gives null both when no view has this id and when the view is of another type; either
  // way a new screen is loaded.
  auto* screen = dynamic_cast<UpdateResUI*>(views->getViewById(kViewId));
  if (!screen) {
    screen = dynamic_cast<UpdateResUI*>(views->LoadBaseViewWithOptions(kClassName, kLayout, new UpdateResUILoader(),
                                                                       BaseViewOption::FullScreen(kViewId)));
    if (!screen) return nullptr;
    screen->pushSelfToViewStack(false, false, PopUpAnimate_None, true, true);
  }
  // The total must be set before the next two calls: msgViewInit() compares it with the limit and
  // refreshUI() prints it.
  screen->totalSize_ = static_cast<int32_t>(total);
  screen->msgViewInit();
  screen->refreshUI(nullptr);
  return screen;
}

// The unit is chosen before rounding: 5242880 bytes gives "5.0" with the MB text, but 1048575
// bytes still gives "1024" with the KB text. A size of 1 to 1023 bytes shows as "1", so that a
// small file does not read as nothing, while a speed that low is simply rounded. Zero and negative
// counts show as "0".
std::string UpdateResUI::formateByte(long bytes, bool perSecond) {
  const float kilobytes = bytes > 0 ? static_cast<float>(bytes) / 1024.0f : 0.0f;
  char number[32];
  const char* key = nullptr;
  if (kilobytes >= 1024.0f) {
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(kilobytes / 1024.0f));
    key = perSecond ? "common_speed_mb" : "common_byte_mb";
  } else {
    if (!perSecond && kilobytes > 0.0f && kilobytes < 1.0f) {
      std::snprintf(number, sizeof number, "1");
    } else {
      std::snprintf(number, sizeof number, "%.0f", static_cast<double>(kilobytes));
    }
    key = perSecond ? "common_speed_kb" : "common_byte_kb";
  }
  return LanguageManager::instance(true)->getLanguage(key, std::vector<std::string>{number});
}

bool UpdateResUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_versionLabel", engine::Label, m_versionLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_msgNode", engine::Node, m_msgNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_msg_label", engine::Label, m_msg_label);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_msg_btn", ControlButtonBase, m_msg_btn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipLabel1", engine::Label, m_tipLabel1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipLabel2", engine::Label, m_tipLabel2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressNode", engine::Node, m_progressNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressMove", engine::Sprite, m_progressMove);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_stateLabel", engine::Label, m_stateLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_speedLabel", engine::Label, m_speedLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressLabel", engine::Label, m_progressLabel);
  return false;
}

void UpdateResUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styleLabel(m_msg_label, 30, kQuestionColour, false, false);
  if (m_msg_btn) {
    m_msg_btn->setTitle(text("updateUI_btn_text"));
    if (engine::Label* title = m_msg_btn->getTitleLabel()) styleLabel(title, 35, kWhite, false, true);
    m_msg_btn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onBtnClick(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  styleLabel(m_tipLabel1, 20, kTipColour, true, false);
  styleLabel(m_tipLabel2, 20, kTipColour, true, false);
  if (m_tipLabel1) m_tipLabel1->setString(text("updateUI_label1"));
  if (m_tipLabel2) m_tipLabel2->setString(text("updateUI_label2"));
  styleLabel(m_stateLabel, 32, kStateColour, false, false);
  if (m_stateLabel) m_stateLabel->setString(text("updateUI_state"));
  styleLabel(m_speedLabel, 26, kFigureColour, false, false);
  styleLabel(m_progressLabel, 26, kFigureColour, false, false);
  if (m_progressNode) {
    const engine::Size holder = m_progressNode->getContentSize();
    // The bar counts in percent, so fractions are multiplied by 100 before they go to
    // updateCurValue().
    progressBar_ = UnitProgressBar::create(100.0f, 0.0f, UnitProgressBar::ProgressBarStyle_Update, holder.width, "");
    if (progressBar_) {
      progressBar_->setName("m_progressBar");
      progressBar_->setPosition(engine::Vec2(holder.width * 0.5f, holder.height * 0.5f));
      m_progressNode->addChild(progressBar_);
    }
  }
}

// The marker is a sprite apart from the bar, so a change of the bar's value needs a matching move
// of the marker.
void UpdateResUI::placeMarker(float fraction) {
  if (!m_progressMove || !m_progressNode) return;
  m_progressMove->setPositionX(progressMarkerX(fraction, m_progressNode->getContentSize().width));
}

void UpdateResUI::msgViewInit() {
  // Exactly 5242880 bytes still starts without asking; one byte more asks, unless the network kind
  // is 2. The start goes through the scheduler, so showUI() goes on to draw the texts first.
  if (ClientInfo::instance(false)->getNetworkStatus() == kFreeNetwork || totalSize_ <= kAskAbove) {
    scheduleOnce([this](float) { goUpdate(); }, kGoDownloadDelay, kGoDownloadKey);
  } else {
    if (m_msgNode) m_msgNode->setVisible(true);
    if (m_msg_label) {
      m_msg_label->setString(
          LanguageManager::instance(true)->getLanguage("updateUI_msg_text", formateByte(totalSize_, false)));
    }
  }
  if (progressBar_) {
    // A sequence still running from an earlier report would write its own values over the reset,
    // so it is stopped first.
    progressBar_->stopActionByTag(kProgressActionTag);
    progressBar_->updateCurValue(0.0f);
  }
  if (m_progressMove) m_progressMove->setPositionX(0.0f);
}

void UpdateResUI::onBtnClick(engine::Object*, int) {
  goUpdate();
  if (m_msgNode) m_msgNode->setVisible(false);
}

void UpdateResUI::goUpdate() {
  IV_LOGI(kTag, "the update download starts (%d bytes)", static_cast<int>(totalSize_));
  // The callbacks hold a counted reference, so the screen stays alive for as long as they are
  // kept, even if the view is closed meanwhile.
  engine::RefPtr<UpdateResUI> self(this);
  updates().checkUpdate(
      [self] {
        // Steps 9 and 10 lie below 255 and are therefore device steps. The first is posted when
        // the download is complete, the second 2 seconds later, right before the restart.
        StepPostManager::instance(true)->post(kDoneStep, nullptr);
        self->scheduleOnce(
            [](float) {
              StepPostManager::instance(true)->post(kRestartStep, nullptr);
              UpdateResManager::instance(true)->restartGame();
            },
            kFinishDelay, kFinishDelayKey);
      },
      [self](int32_t code, std::string) { self->onUpdateError(code); },
      [] { UpdateResManager::instance(true)->restartGame(); }, nullptr, nullptr, UpdateResManager::MODE_ALL, this,
      kCheckSync);
}

void UpdateResUI::onUpdateError(int32_t code) {
  if (code != kFileFailedCode) {
    // No update address, a malformed check reply or an archive that does not
    // unpack comes back on the next start as well: a restart at once would
    // run into it again and again by itself. So the restart waits for the
    // player's confirm of a box.
    IV_LOGW(kTag, "the update failed with code %d; the client restarts once the player confirms", code);
    showUpdateRestartBox("updateUI_error_text");
    return;
  }
  _MsgData data;
  data.title = text("messageBoxTip");
  data.closable = false;
  data.content = text("common_networkError");
  data.okText = text("common_reconnect");
  // The box may be answered much later, so its callback keeps the screen alive by a reference of
  // its own.
  engine::RefPtr<UpdateResUI> self(this);
  data.okCallback = [self] { self->overTimeReload(); };
  PopUpViewManager::showMessage(data);
}

// Starts over after a failed file. showUI() sets a new total but leaves the downloaded count
// alone, so that count must be zeroed here or the bytes of the failed run would be added to the
// next one. An error in this second check restarts the client without another box.
void UpdateResUI::overTimeReload() {
  totalSize_ = 0;
  downloadedSize_ = 0;
  updates().checkUpdate(
      nullptr, [](int32_t, std::string) { UpdateResManager::instance(true)->restartGame(); },
      [] { UpdateResManager::instance(true)->restartGame(); }, [](long size) { UpdateResUI::showUI(size); }, nullptr,
      UpdateResManager::MODE_ALL, nullptr, kCheckSync);
}

void UpdateResUI::refreshUI(engine::CustomEvent* event) {
  // The event carries a pointer to a 32-bit byte count; a missing event or missing data counts as
  // zero.
  const int32_t speed = event && event->getUserData() ? *static_cast<const int32_t*>(event->getUserData()) : 0;
  if (m_speedLabel) m_speedLabel->setString(formateByte(speed, true));
  const int32_t previous = downloadedSize_;
  // The count grows even when the function returns early below, so later reports start from the
  // true sum.
  downloadedSize_ += speed;
  // More bytes than announced: only the speed is shown (and no fraction
  // divides by a total of zero).
  if (downloadedSize_ > totalSize_) return;
  if (m_progressLabel) {
    m_progressLabel->setString(formateByte(downloadedSize_, false) + " / " + formateByte(totalSize_, false));
  }
  if (speed <= 0 || !progressBar_ || totalSize_ <= 0) return;
  const float f0 = static_cast<float>(previous) / static_cast<float>(totalSize_);
  const float f1 = static_cast<float>(downloadedSize_) / static_cast<float>(totalSize_);
  // A new report may come before the 0.8 seconds of the last animation (20 steps of 0.04) are
  // over. That animation is cut off and the bar set to its goal, which is f0, so the bar does not
  // fall behind.
  progressBar_->stopActionByTag(kProgressActionTag);
  progressBar_->updateCurValue(f0 * 100.0f);
  placeMarker(f0);
  // With a total of 1000, 200 bytes loaded before and 300 reported now, f0 is 0.2 and f1 is 0.5:
  // each step adds 1.5 percent and the twentieth draws 50.
  runProgressSteps(progressBar_, kProgressActionTag, kProgressSteps, kProgressStepSeconds, [this, f0, f1](int i) {
    progressBar_->updateCurValue(f0 * 100.0f + static_cast<float>(i) * (f1 * 100.0f - f0 * 100.0f) / kProgressSteps);
    placeMarker(f0 + static_cast<float>(i) * (f1 - f0) / kProgressSteps);
  });
}

engine::Node* UpdateResUILoader::createNode() const { return engine::createAutoreleased<UpdateResUI>(); }
