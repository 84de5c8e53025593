#pragma once
// One page of the change-head window: a grid of the head pictures (ids up to
// 100, or from 101 on) or of the head frames of the catalogue rows
// "PlayerPhoto" / "PlayerPhotoFrame", with the owned entries marked and the
// one in use labelled. A tap on an owned entry selects it and offers the
// change ("10205" {"PTO"} / "10208" {"PTF"}); a tap on an entry not owned
// opens the buy dialog (heads) or the activation dialog (frames). A purchase
// ("event_hall_buy_head", naming the bought kind and id) marks that one entry
// owned on every live page. One change is on its way at a time: the change
// button does nothing until the one sent has ended.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ChangeHeadCell;
class ControlButtonBase;
class CurrencyLabel;

class ChangeHeadChildUI : public BaseView,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener,
                          public TabViewCenterCellListener,
                          public CollectionViewDataSource,
                          public CollectionViewDelegate {
 public:
  static constexpr const char* kClassName = "ChangeHeadChildUI";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/ChangeHeadChildUI.ccbi";
  static constexpr const char* kHeadRow = "PlayerPhoto";
  static constexpr const char* kFrameRow = "PlayerPhotoFrame";
  static constexpr const char* kSetHeadRequest = "10205";
  static constexpr const char* kSetFrameRequest = "10208";
  // Fired by the buy and activation dialogs after a purchase, with a `Bought`.
  static constexpr const char* kBoughtEvent = "event_hall_buy_head";
  // The page's classes: heads with ids up to 100, heads from 101 on, frames.
  enum HeadClass : int16_t { kLowHeads = 1, kHighHeads = 2, kFrames = 3 };
  enum EntryType : int16_t { kHeadEntry = 1, kFrameEntry = 2 };
  static constexpr int32_t kLastLowHead = 100;
  static constexpr float kCellWidth = 250.0f;
  static constexpr float kCellHeight = 300.0f;

  // One catalogue entry.
  struct HeadDate {
    int16_t type = kHeadEntry;
    int32_t headId = 0;       // heads: the entry; frames: the player's head when the list was built
    bool isOwned = false;
    int32_t coinType = 0;     // currency of the price (0 when none is given)
    int32_t price = 0;
    int32_t headFrameId = 0;  // frames: the entry; heads: the player's frame when the list was built
    std::string name;
    bool isUsed = false;
  };
  // The payload of kBoughtEvent: the kind and id of the entry just bought.
  struct Bought {
    int16_t type = kHeadEntry;
    int32_t id = 0;
  };

  ChangeHeadChildUI();
  static ChangeHeadChildUI* showUI(const engine::Size& size);
  // The entries of a catalogue row's value (a JSON object of "<id>": {"S", "ID", "N"})
  // listed on a page of the class, in document order, for the player's head
  // and frame: "S" below 0 (as a 16-bit number) is not listed. No object
  // gives none. Names are left empty.
  static std::vector<HeadDate> readCatalogue(const std::string& value, int16_t headClass, int32_t head, int32_t frame);

  // Builds the entries of the class, marks the owned ids, fills the grid and
  // selects the first owned entry.
  void setHaedClass(int16_t headClass, const std::vector<int32_t>& ownedIds);
  virtual int16_t getHaedClass() const { return headClass_; }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent*) override {}

  engine::Size itemSizeForTable(CollectionView* view) override;
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override;
  int numberOfItemsInCollectionView(CollectionView* view) override;
  void collectionItemTouched(CollectionView* view, CollectionViewItem* item) override;

  void toTouchButton(engine::Object* sender, int event);

  const std::vector<HeadDate>& getEntries() const { return entries_; }
  int32_t getSelectedIndex() const { return selectedIndex_; }
  CollectionView* getGrid() const { return grid_; }
  ControlButtonBase* getChangeButton() const { return m_changeBtn; }
  engine::Label* getUsedLabel() const { return m_usedLabel; }
  // The cell that shows the entry at `index` (null when none does).
  ChangeHeadCell* cellAt(int index) const;

 private:
  void initHeadData();
  void initHaedView();
  void refreshButtons();
  void refreshDate(int32_t changedId);
  void onChangeHead(int32_t headId);
  void onChangeHeadFrame(int32_t frameId);
  void refresh(const Bought& bought);
  void redrawCell(int index);

  int16_t headClass_ = kLowHeads;
  std::vector<HeadDate> entries_;
  CollectionView* grid_ = nullptr;
  std::vector<ChangeHeadCell*> cells_;
  int32_t selectedIndex_ = -1;
  std::string kindName_;
  GameRequestGate changeGate_;
  engine::Node* m_listNode = nullptr;
  ControlButtonBase* m_changeBtn = nullptr;
  engine::Label* m_usedLabel = nullptr;
};

class ChangeHeadChildUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

// A grid cell of the change-head pages: the head in its frame (or the frame
// alone), the entry's name, the lock and in-use marks and the selection frame.
class ChangeHeadCell : public CollectionViewItem,
                       public engine::LayoutMemberAssigner,
                       public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "ChangeHeadCell";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/ChangeHeadCell.ccbi";

  static ChangeHeadCell* showUI(const engine::Size& size);
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node*, const engine::NodeLoader*) override {}

  void setCellData(const ChangeHeadChildUI::HeadDate& entry);
  void setSeleected(bool selected);

  engine::Sprite* getLogo() const { return m_logo; }
  engine::Sprite* getLogoFrame() const { return m_logoFrame; }
  engine::Node* getSelectedFrame() const { return m_selectedFrame; }
  engine::Label* getNameLabel() const { return m_ownedLabel; }
  engine::Sprite* getLockMark() const { return m_luck; }
  engine::Sprite* getUsedMark() const { return m_usedSprite; }
  // Whether the cell is drawn locked (a priced entry not owned).
  bool isLocked() const { return locked_; }

 private:
  bool locked_ = false;
  engine::Sprite* m_logo = nullptr;
  engine::Sprite* m_logoFrame = nullptr;
  engine::Node* m_selectedFrame = nullptr;
  CurrencyLabel* m_coinLabel = nullptr;
  engine::Label* m_ownedLabel = nullptr;
  engine::Sprite* m_luck = nullptr;
  engine::Sprite* m_usedSprite = nullptr;
};

class ChangeHeadCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
