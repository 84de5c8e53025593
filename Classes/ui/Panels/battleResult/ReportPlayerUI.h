#pragma once
// The message box that reports another player of a finished battle: a tip,
// three reason boxes (only the first is shown; the other two stay selected
// and hidden, so they are always sent as 1) and a report button that sends
// "10309" {"PID","BID","BT","T1","T2","T3"} to the game server. Only a reply
// the server accepted announces "event_report_player" (with the address of
// the 64-bit id, on which the result rows grey their button) and closes the
// box; a refused or failed report leaves it open with the request's message.
#include <array>
#include <cstdint>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
}  // namespace engine

class CheckBox;
class ControlButtonBase;

class ReportPlayerUI : public BaseView,
                       public engine::LayoutMemberAssigner,
                       public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "ReportPlayerUI";
  static constexpr const char* kLayout = "ccbi/ReportPlayerUI.ccbi";
  static constexpr const char* kTitle = "ReportPlayerUI/ReportPlayerUI_title.png";
  static constexpr int kViewId = 81;
  static constexpr const char* kReportRequest = "10309";
  static constexpr const char* kReportedEvent = "event_report_player";

  static ReportPlayerUI* create();
  // A new box (view 81), not yet pushed; null when its layout cannot be read.
  static ReportPlayerUI* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  virtual int64_t getReportPlayerId() const { return reportPlayerId_; }
  virtual void setReportPlayerId(int64_t id) { reportPlayerId_ = id; }
  virtual int getBattleRoomId() const { return battleRoomId_; }
  virtual void setBattleRoomId(int id) { battleRoomId_ = id; }
  virtual int getBattleCreateTime() const { return battleCreateTime_; }
  virtual void setBattleCreateTime(int time) { battleCreateTime_ = time; }

  void toTouchReportButton(engine::Object* sender, int controlEvent);
  void toTouchCheckBox(engine::Object* box);
  // The request body of the report as it stands.
  std::string reportBody() const;

  CheckBox* getReasonBox(int n) const { return n >= 1 && n <= 3 ? reasonBoxes_[static_cast<size_t>(n - 1)] : nullptr; }
  ControlButtonBase* getReportButton() const { return m_reportBtn; }

 private:
  void onReply(const std::string& reply);

  int64_t reportPlayerId_ = 0;
  int32_t battleRoomId_ = 0;
  int32_t battleCreateTime_ = 0;
  engine::Label* m_tipText = nullptr;
  std::array<engine::Node*, 3> holders_{};
  std::array<CheckBox*, 3> reasonBoxes_{};
  ControlButtonBase* m_reportBtn = nullptr;
};

class ReportPlayerUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return ReportPlayerUI::create(); }
};
