#pragma once
// The reading window of one mail or message (view 30): the text in a scroll
// area and, while the attachments wait to be taken, their icons in a row. One
// button takes the attachments or, once they are taken or when there are
// none, deletes the row. Opening an unread row marks it read. Every change is
// told to the tabs by "event_mail" (and a first reading by
// "event_read_stmail").
//
// A mail's text and attachments come with its read reply ("10802", sent at
// every opening); a message's came with its list row, so its window fills at
// once and does not wait for its read request ("11802", sent only while the
// row is unread).
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/fwd.h>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/ItemData.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailCell.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailList.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class BattleUnionWarehousList;
class ControlButtonBase;
class EfRichText;

class HallMailInfoUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 30;
  static constexpr const char* kClassName = "HallMailInfoUI";
  static constexpr const char* kLayout = "ccbi/panel/HallMailUI/HallMailInfoUI.ccbi";
  static constexpr const char* kMailTitle = "hallMailUI/hallMailUI_InfoTitle.png";
  static constexpr const char* kMessageTitle = "hallMailUI/hallMailUI_msgInfoTitle.png";
  static constexpr float kWidth = 1171.0f;
  static constexpr float kHeight = 634.0f;
  // One attachment icon's table cell, and the icon in it.
  static constexpr float kAwardCellWidth = 190.0f;
  static constexpr float kAwardCellHeight = 165.0f;
  static constexpr float kAwardIconSize = 165.0f;
  // Up to this many attachments are centred.
  static constexpr size_t kCentredAwards = 6;

  // What a mail's read reply carried.
  struct MailInfo {
    bool hasData = false;
    std::vector<CommonAwardInfo> awards;
    bool hasState = false;
    int16_t state = 0;
    std::string content;  // the mail's text (markup-safe)
  };

  // A new window for the row, unpushed.
  static HallMailInfoUI* showUI(HallMailCell::HallMailCellInfo info, HallMailList::MailType type);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onDidCreateAtForeground() override;

  // Fills the window; an empty reply means the row holds text and attachments.
  void onMailInfoData(const std::string& reply);
  // The text of a mail's read reply: "CT" as a text, or as parameters of the
  // template "MessageCenterUI_messageType<TT>"; empty otherwise.
  static std::string getSystemMessageContent(const rapidjson::Value& data);
  // A mail's read reply ("10802").
  static MailInfo readMailInfo(const std::string& reply);
  // Puts the text into a scroll area inside `node`.
  void setContent(engine::Node* node, const engine::Size& size);
  // The one button: takes the attachments or deletes the row.
  void onDeleteClicked(engine::Object* sender, int controlEvent);

  const HallMailCell::HallMailCellInfo& getMailInfo() const { return m_mailInfo; }
  bool hasAward() const { return m_hasAward; }
  const std::string& getRichContent() const { return m_richContent; }
  ControlButtonBase* getDeleteButton() const { return m_pDeleteBtn; }
  engine::Node* getListNode() const { return m_pListNode; }
  engine::Node* getRewardContentNode() const { return m_pRewardContentNode; }
  engine::Node* getContentNode() const { return m_pContentNode; }
  BattleUnionWarehousList* getAwardList() const { return m_awardList; }
  EfRichText* getRichText() const { return m_richText; }
  engine::ScrollView* getScrollView() const { return m_scrollView; }

 private:
  void addAward(const CommonAwardInfo& award);
  void styleButton();
  void setButtonTitle(const std::string& key);
  void showTextPanel();
  void onTakeReplied();
  void onDeleteReplied();
  void fireMailEvent(const char* type, const char* state) const;

  engine::Label* m_pReward = nullptr;
  engine::Node* m_pRewardContentNode = nullptr;
  engine::Node* m_pListNode = nullptr;
  ControlButtonBase* m_pDeleteBtn = nullptr;
  engine::Node* m_pContentNode = nullptr;

  HallMailCell::HallMailCellInfo m_mailInfo;
  HallMailList::MailType m_mailType = HallMailList::MailType_Mail;
  bool m_hasAward = false;
  std::string m_richContent;
  engine::ScrollView* m_scrollView = nullptr;
  EfRichText* m_richText = nullptr;
  BattleUnionWarehousList* m_awardList = nullptr;
  std::vector<std::pair<ItemData, int>> awardItems_;
  GameRequestGate actGate_;
};

class HallMailInfoUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
