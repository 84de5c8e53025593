#pragma once
// The resource update screen (view 54): the login opens it when the update
// check has found data to download, with the total size. Up to 5 MiB, or on
// network kind 2, the download starts at once; a larger one asks first. It
// shows the speed, the sizes and a 20-step animated bar while
// UpdateResManager downloads, a reconnect box when a file fails, and
// restarts the client when everything is in place or there is nothing to do.
// Any other update error shows a box and restarts only once the player
// confirms it, so that a lasting error cannot loop through restarts by
// itself.
//
// Main thread only; the download runs on the download queue's thread, which
// only feeds the speed reports.
#include <cstdint>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ControlButtonBase;
class UnitProgressBar;

class UpdateResUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 54;
  static constexpr const char* kClassName = "UpdateResUI";
  static constexpr const char* kLayout = "ccbi/panel/UpdateResUI/UpdateResUI.ccbi";
  // Up to this many bytes the download starts without asking.
  static constexpr int32_t kAskAbove = 5242880;
  // The network kind on which every download starts without asking.
  static constexpr int32_t kFreeNetwork = 2;
  static constexpr int kProgressActionTag = 1000;
  static constexpr int kProgressSteps = 20;
  static constexpr float kProgressStepSeconds = 0.04f;
  static constexpr const char* kGoDownloadKey = "UpdateResUI_goDownload";
  static constexpr const char* kFinishDelayKey = "UpdateResUI_finish_delay";
  static constexpr int kFileFailedCode = 5;

  UpdateResUI();
  ~UpdateResUI() override;

  // The open update screen, or a new one loaded and pushed; then the total
  // size is set, the screen asks or starts, and the texts are drawn.
  static UpdateResUI* showUI(long total);
  // A size ("common_byte_kb" / "common_byte_mb") or a speed
  // ("common_speed_kb" / "common_speed_mb") in the language's text.
  static std::string formateByte(long bytes, bool perSecond);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void msgViewInit();
  void onBtnClick(engine::Object* sender, int controlEvent);
  void goUpdate();
  void overTimeReload();
  // The speed report's handler (the bytes since the last report); also drawn without an event.
  void refreshUI(engine::CustomEvent* event);

  int32_t getTotalSize() const { return totalSize_; }
  int32_t getDownloadedSize() const { return downloadedSize_; }
  UnitProgressBar* getProgressBar() const { return progressBar_; }

 private:
  void onUpdateError(int32_t code);
  void placeMarker(float fraction);

  engine::Label* m_versionLabel = nullptr;
  engine::Node* m_msgNode = nullptr;
  engine::Label* m_msg_label = nullptr;
  ControlButtonBase* m_msg_btn = nullptr;
  engine::Label* m_tipLabel1 = nullptr;
  engine::Label* m_tipLabel2 = nullptr;
  engine::Node* m_progressNode = nullptr;
  engine::Sprite* m_progressMove = nullptr;
  engine::Label* m_stateLabel = nullptr;
  engine::Label* m_speedLabel = nullptr;
  engine::Label* m_progressLabel = nullptr;
  UnitProgressBar* progressBar_ = nullptr;
  int32_t totalSize_ = 0;
  int32_t downloadedSize_ = 0;
};

class UpdateResUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
