#pragma once
// A list tab of the mail centre: the mail tab or the messages tab. It holds
// one mail list, a tip shown while the list is empty and two buttons, delete
// all and take all. Each showing of the tab reloads the list from page 1. It
// follows the reading window through "event_mail" (every tab hears every
// event and applies it to its own rows by id), and shows what a take-all
// brought as award boxes one after another, 1.6 s apart and 1.5 s each,
// with touches swallowed meanwhile. One delete-all or take-all at a time: a
// press while one is on its way does nothing (a second take-all could grant
// the attachments twice); any end of the request lets the next one go.
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/CommonAwardInfo.h"
#include "ui/Panels/hallUI/GameRequestGate.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailList.h"

namespace engine {
class CustomEvent;
}  // namespace engine

class ControlButtonBase;
class ListNullTip;
class SwallowTouchLayer;

class HallMailUI : public BaseView,
                   public engine::LayoutMemberAssigner,
                   public engine::LayoutNodeLoadedListener,
                   public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "HallMailUI";
  static constexpr const char* kLayout = "ccbi/panel/HallMailUI/HallMailUI.ccbi";
  static constexpr float kRowHeight = 160.0f;
  // The award box's view id.
  static constexpr int kAwardBoxViewId = 64;
  // Seconds between the award boxes of a take-all, and each one's showing.
  static constexpr float kBoxInterval = 1.6f;
  static constexpr float kBoxSeconds = 1.5f;

  // What a take-all reply carried: one group per mail, empty ones left out.
  struct TakeAll {
    bool hasData = false;
    bool hasList = false;
    std::vector<std::vector<CommonAwardInfo>> groups;
  };

  static HallMailUI* showUI(const engine::Size& size, HallMailList::MailType type);
  ~HallMailUI() override;
  bool init() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* event) override;
  void cleanup() override;

  void setMailType(HallMailList::MailType type);
  void onMsgUpdate(engine::CustomEvent* event);
  void onDeleteClicked(engine::Object* sender, int controlEvent);
  void onDeleteMail();
  void onReceiveClicked(engine::Object* sender, int controlEvent);
  void onReceiveData(const std::string& reply);
  // A take-all reply ("10806"/"11804").
  static TakeAll readTakeAll(const std::string& reply);

  HallMailList* getMailList() const { return m_mailList; }
  HallMailList::MailType getMailType() const { return m_mailType; }
  ListNullTip* getEmptyTip() const { return m_listNullTip; }
  ControlButtonBase* getDeleteButton() const { return m_pDeleteBtn; }
  ControlButtonBase* getReceiveButton() const { return m_pReceiveBtn; }
  SwallowTouchLayer* getSwallowLayer() const { return m_swallowLayer.get(); }

 private:
  void updateTipAndButtons();
  void showBox(size_t index, const std::vector<CommonAwardInfo>& awards);
  void closeBox(size_t index, size_t count);
  void removeSwallowLayer();

  ListNullTip* m_listNullTip = nullptr;
  engine::Node* m_pListNode = nullptr;
  ControlButtonBase* m_pDeleteBtn = nullptr;
  ControlButtonBase* m_pReceiveBtn = nullptr;

  HallMailList* m_mailList = nullptr;
  HallMailList::MailType m_mailType = HallMailList::MailType_Mail;
  GameRequestGate allGate_;
  // Kept while award boxes run; the tab takes it off the scene when it goes.
  engine::RefPtr<SwallowTouchLayer> m_swallowLayer;
};

class HallMailUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
