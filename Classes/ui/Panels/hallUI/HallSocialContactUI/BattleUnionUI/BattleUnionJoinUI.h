#pragma once
// The alliance tab page of the social window for a player in no alliance:
// on the left a search box and the alliances the message server offers (all
// of them, or those whose name matches the search), on the right the name
// and warehouse of the selected one; the create button opens the founding
// popup. A player whose military rank is below the one the server asks for
// alliances sees only a notice. Every request goes to the message server
// without a cover; every selection of the tab starts from scratch.
#include <string>
#include <utility>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/ItemData.h"

class BattleUnionJoinList;
class BattleUnionWarehousList;
class ControlButtonBase;
class ListNullTip;
namespace engine {
class EditBox;
class Label;
}  // namespace engine

class BattleUnionJoinUI : public BaseView,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener,
                          public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "BattleUnionJoinUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/BattleUnionUI/BattleUnionJoinUI.ccbi";
  static constexpr const char* kSearchBoxName = "m_searchBox";
  static constexpr float kRowHeight = 150.0f;
  static constexpr float kGridRowHeight = 143.0f;

  static BattleUnionJoinUI* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* event) override;

  void getData();
  void onSearchClicked();
  void onCreateClicked();
  void onCellClicked(int index);
  void onListData(const std::string& reply);
  void onWarehouseInfo(const std::string& reply);
  void onNextPageCallBack(int /*shown*/) {}

  int getSelectedIndex() const { return selectedIndex_; }
  const std::string& getSearchKey() const { return searchKey_; }
  BattleUnionJoinList* getList() const { return list_; }
  BattleUnionWarehousList* getPreview() const { return preview_; }
  engine::EditBox* getSearchBox() const { return searchBox_; }
  engine::Label* getTeamName() const { return m_pTeamName; }

 private:
  void rankGate();

  ListNullTip* m_listNullTip = nullptr;
  ListNullTip* m_listNullTip_left = nullptr;
  engine::Node* m_pLeftPanel = nullptr;
  engine::Node* m_pInputNode = nullptr;
  engine::Node* m_pListNode = nullptr;
  ControlButtonBase* m_pSearchBtn = nullptr;
  ControlButtonBase* m_pCreateBtn = nullptr;
  engine::Node* m_pRightPanel = nullptr;
  engine::Label* m_pTeamName = nullptr;
  engine::Node* m_pWarehouseListNode = nullptr;
  ListNullTip* m_pWarehouseTip = nullptr;

  engine::EditBox* searchBox_ = nullptr;        // child of m_pInputNode
  BattleUnionJoinList* list_ = nullptr;         // child of m_pListNode
  BattleUnionWarehousList* preview_ = nullptr;  // child of m_pWarehouseListNode
  std::vector<std::pair<ItemData, int>> previewItems_;
  int selectedIndex_ = 0;
  std::string searchKey_;
};

class BattleUnionJoinUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
