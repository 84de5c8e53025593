#pragma once
// A drop-down filter built in code: a face button (the current title and a
// pull-down arrow) in a node of a screen and, while open, a list of titles in
// a window-wide touch layer on the running scene, under the face button or
// above it when there is no room below. Picking a row puts its title on the
// face; in single choice it also closes the list. Lists of one group close
// each other; the event "FilterDropList::onCloseEvent" (sent by the back key)
// closes them all.
//
// The list holds its touch layer and takes it off the scene when it goes, so
// no touch reaches a list that is gone; a scene switch that takes the layer
// down first leaves the list holding a layer off the stage.
#include <cstdint>
#include <initializer_list>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"
#include "engine/label/FontDefinition.h"
#include "engine/scene/Node.h"

namespace engine {
class ControlButton;
class NineSliceSprite;
}  // namespace engine
class EffectsLayer;
class TableView_FilterList;

class FilterDropList : public engine::Object {
 public:
  // Sent by the back key before it closes a panel.
  static constexpr const char* kCloseEvent = PopUpViewManager::kCloseFilterDropListEvent;
  static constexpr const char* kSheet = "panel/filterDrop.plist";
  static constexpr int kFaceTag = 999;
  static constexpr int kArrowTag = 1;
  static constexpr int kTitleTag = 2;
  static constexpr int kTouchLayerTag = 10000;
  static constexpr int kOkTag = 500;
  static constexpr int kMaxRows = 5;
  static constexpr int kGroupSlots = 20;

  FilterDropList();
  ~FilterDropList() override;
  static FilterDropList* create();

  void addTitle(const std::string& title) { titles_.push_back(title); }
  void setBtnTitles(std::vector<std::string> titles) { titles_ = std::move(titles); }
  void refreshTitle(std::vector<std::string> titles);
  std::vector<std::string> getBtnTitles() const { return titles_; }

  void createSVEx(int zOrder, engine::Node* parent, const engine::Size& size);
  // Appends the first `count` C-string titles given, then builds a list of one or multiple choice.
  template <typename... Titles>
  void createSV(int zOrder, engine::Node* parent, const engine::Size& size, int count, Titles... titles) {
    createMultySV(zOrder, parent, size, count, false, titles...);
  }
  template <typename... Titles>
  void createMultySV(int zOrder, engine::Node* parent, const engine::Size& size, int count, bool multiple,
                     Titles... titles) {
    addTitles(count, {static_cast<const char*>(titles)...});
    isMulty_ = multiple;
    createSVEx(zOrder, parent, size);
  }

  void setSelCallBack(std::function<void(int)> callback) { selCallback_ = std::move(callback); }
  void setBottonOkCallBack(engine::Object* target, std::function<void(engine::Object*, int)> selector);
  void selButtonBy(int index, bool notify);
  void setEnable(bool enabled);
  void refresh(bool full);
  void launch(bool open);
  void onFaceBtnClick();
  void toTouchListCell(int index);
  void onCloseEvent() { launch(false); }

  void setGroupId(int group);
  void removeFromGroup();
  void hideGroupById();

  // Closes the list and answers the chosen rows, ascending.
  std::vector<int> getSelectedRadio();
  void setSelectedRadio(const bool* marks);
  static void setFaceBtnTitle(engine::Node* parent, const char* text);
  static void setFaceBtnDimensions(engine::Node* parent, const engine::Size& size);
  float getMaxTitleWidth() const;

  bool isOpen() const { return open_; }
  bool getUseWinSize() const { return useWinSize_; }
  void setUseWinSize(bool use) { useWinSize_ = use; }
  engine::ControlButton* getFaceButton() const { return faceButton_.get(); }
  EffectsLayer* getTouchLayer() const { return touchLayer_.get(); }
  engine::NineSliceSprite* getListBackground() const { return listBackground_; }
  TableView_FilterList* getTable() const { return table_; }
  engine::ControlButton* getOkButton() const { return okButton_; }
  engine::Size getDefaultSize() const { return defaultSize_; }

 private:
  void createFaceBtn(const std::string& title, const engine::Size& size);
  // Appends the first `count` of the titles (a null one as empty).
  void addTitles(int count, std::initializer_list<const char*> titles);
  int rows() const;

  bool isMulty_ = false;
  std::function<void(int)> selCallback_;
  engine::Size defaultSize_;
  engine::FontDefinition selFontDef_;
  engine::FontDefinition unselFontDef_;
  bool useWinSize_ = false;
  float titleOffset_ = 100.0f;
  std::vector<std::string> titles_;
  bool open_ = false;
  int groupKey_ = 0;
  engine::Node* parent_ = nullptr;
  engine::RefPtr<engine::ControlButton> faceButton_;
  engine::RefPtr<EffectsLayer> touchLayer_;
  engine::NineSliceSprite* listBackground_ = nullptr;
  engine::ControlButton* okButton_ = nullptr;
  engine::RefPtr<engine::ControlButton> coverButton_;
  TableView_FilterList* table_ = nullptr;

  static std::map<int, FilterDropList*> m_gDLGroup;
};
