#pragma once
// The alliance's arms record: the log of who gave, took or opened what, read
// from the message server twenty entries a page, the next page asked for
// when the last entry comes into view. Player names are escaped before they
// join the entry's markup.
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "Common/component/CommonTableView.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"

class EfRichText;
class ListNullTip;
namespace engine {
class Label;
}

class BattleUnionArmsRecordCell : public engine::Layer,
                                  public engine::LayoutMemberAssigner,
                                  public engine::LayoutNodeLoadedListener {
 public:
  struct ArmsRecordCellInfo {
    int32_t recordType = 0;  // "RT"
    std::string itemText;    // "IT", as display text
    std::string playerName;  // "PNN"
    int64_t playerId = 0;    // "PID"
    int32_t job = 0;         // "CJ"
    int32_t elapsed = 0;     // "CT", seconds ago
  };
  static constexpr const char* kClassName = "BattleUnionArmsRecordCell";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/BattleUnionUI/BattleUnionArmsRecordCell.ccbi";

  static BattleUnionArmsRecordCell* create(const engine::Size& size);
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void updateCellData(const ArmsRecordCellInfo& info, int index);
  // The entry's markup: the record type's text with the job name, the escaped
  // name, the items and the job's colour, empty arguments left out.
  static std::string entryText(const ArmsRecordCellInfo& info);
  // "MailTime1" below a day, else "MailTime2" with the whole days.
  static std::string ageText(int32_t elapsed);

  EfRichText* getDetail() const { return detail_; }
  engine::Label* getAgeLabel() const { return lastLogIn_; }

 private:
  engine::Node* detailNode_ = nullptr;
  engine::Label* lastLogIn_ = nullptr;
  EfRichText* detail_ = nullptr;
};

class BattleUnionArmsRecordCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

class BattleUnionArmsRecordList : public CommonTableView {
 public:
  using Entry = BattleUnionArmsRecordCell::ArmsRecordCellInfo;
  static constexpr const char* kRequest = "1404";
  static constexpr int32_t kPageSize = 20;
  static constexpr int kRowTag = 99999;
  static constexpr int kHintTag = 1;

  static BattleUnionArmsRecordList* create();
  void getData();
  void onNextPage();
  void assignmentList();
  void onReply(const std::string& reply);
  // The entries of a reply's "data"; false when it is no object.
  static bool readEntries(const rapidjson::Value& data, std::vector<Entry>& out);

  const std::vector<Entry>& getEntries() const { return entries_; }

  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);

 private:
  std::vector<Entry> entries_;
  int32_t page_ = 1;
  int32_t lastPageCount_ = 0;
  ListNullTip* hint_ = nullptr;
};

class BattleUnionArmsRecordUI : public BaseView,
                                public engine::LayoutMemberAssigner,
                                public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 25;
  static constexpr const char* kClassName = "BattleUnionArmsRecordUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/BattleUnionUI/BattleUnionArmsRecordUI.ccbi";
  static constexpr const char* kTitle = "hallSocialContactUI/hallSocialContactUI_warehouseDetail.png";
  static constexpr float kRowHeight = 65.0f;

  static BattleUnionArmsRecordUI* createWithCCB();
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  BattleUnionArmsRecordList* getList() const { return list_; }

 private:
  engine::Node* m_tableViewFrame = nullptr;
  BattleUnionArmsRecordList* list_ = nullptr;
};

class BattleUnionArmsRecordUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
