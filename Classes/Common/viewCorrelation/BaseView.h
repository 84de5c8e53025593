#pragma once
// The base of every screen and popup, and of the reusable pieces read from
// layout files. A view knows how it is to be framed and stacked (its options,
// copied in by PopUpViewManager::LoadBaseViewWithOptions), clips its drawing
// to its rectangle, receives the popup stack's hooks through its panel, shows
// the reconnection box once when a request that is still pending times out,
// and, when it is done (removed with clean-up, or destroyed), ends its event
// subscriptions and drops its pending HTTP requests so no reply reaches it.
//
// A screen class derives from BaseView (and the layout reader's binding
// interfaces as it needs), has a loader "<Screen>Loader", and a static
// `showUI` that loads it with LoadBaseViewWithOptions and a named option set.
#include <string>
#include <vector>

#include "Common/RequestSync.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "Common/viewCorrelation/LayerBase.h"
#include "Common/viewCorrelation/ScissorView.h"
#include "engine/events/EventListenerCustom.h"

namespace engine {
class CustomEvent;
class Sprite;
}  // namespace engine

class CommonPanel;

class BaseView : public LayerBase, public ScissorView {
 public:
  static constexpr const char* kLanguageSheet = "languageImage.plist";
  static constexpr const char* kLanguageSheet1 = "languageImage1.plist";
  static constexpr const char* kBottomEffectSheet = "hallUI.plist";
  static constexpr const char* kBottomEffectPattern = "HallTabViewEffect/%d.png";
  static constexpr int kBottomEffectActionTag = 100;

  // Stack hooks, relayed by the view's panel; nothing here.
  virtual void onWillEnterBackground() {}
  virtual void onDidEnterBackground() {}
  virtual void onWillCreateAtForeground() {}
  virtual void onDidCreateAtForeground() {}
  virtual void onWillEnterForeground() {}
  virtual void onDidEnterForeground() {}
  virtual void onWillRemove() {}
  virtual void onDidRemove() {}
  // After the stack was unwound back to this view: the tabs to select.
  virtual void selectMenuWithTabs(const std::vector<int>& /*tabs*/, void* /*data*/) {}
  // Handler of the network time-out event (its data: the timed-out response).
  virtual void showReconnectionMessageBox(engine::CustomEvent* event);

  virtual void pushSelfToViewStack();
  // Replaces the view's stacking flags, then pushes.
  virtual void pushSelfToViewStack(bool hideBelow, bool darkenBelow, PopUpAnimate animate, bool updateMask,
                                   bool backClickToClose);
  // Pops the view when it is the top view.
  virtual void popSelfFromViewStack();
  virtual void popSelfFromViewStack(PopUpAnimate animate);
  // A frame's close button: pops on touch-up-inside (32), ignores other events.
  virtual void onTerminate(engine::Object* sender, int controlEvent);
  // The back key is about to close this view; nothing here.
  virtual void onBackClick() {}

  virtual CommonPanel* getParentPanel() const { return parentPanel_; }
  virtual void setParentPanel(CommonPanel* panel) { parentPanel_ = panel; }
  virtual const std::string& getTitle() const { return title_; }
  virtual engine::Size getDesignSize() const { return designSize_; }
  virtual PanelContainerType getContainerType() const { return containerType_; }
  virtual bool getHideBelow() const { return hideBelow_; }
  virtual bool getDarkenBelow() const { return darkenBelow_; }
  virtual PopUpAnimate getAnimated() const { return animated_; }
  virtual int getViewID() const { return viewID_; }
  virtual std::string getContainerCCBI() const { return containerCCBI_; }
  virtual bool getTitleIsImg() const { return titleIsImg_; }
  virtual bool getShowCloseBtn() const { return showCloseBtn_; }
  virtual bool getUpdateMask() const { return updateMask_; }
  virtual bool getBackClickToClose() const { return backClickToClose_; }
  void setBackClickToClose(bool close) { backClickToClose_ = close; }

  // Takes the option's frame, stacking and title values (the loading step).
  void applyOption(const BaseViewOption& option);
  bool isTopView() const;
  // Loads the language-dependent sheets into the sprite-frame cache, in this
  // order: "languageImage.plist", "languageImage1.plist".
  static void addLanguageImage();
  // The animated effect under a hall tab bar.
  void setShowBottomEffect(bool show);
  bool getShowBottomEffect() const { return showBottomEffect_; }
  engine::Sprite* getBottomEffect() const { return bottomEffect_; }

  // Subscribes to a custom event for as long as the view lives.
  engine::EventListenerCustom* addCustomListener(const std::string& eventName,
                                                 engine::EventListenerCustom::Callback callback);
  size_t getListenerCount() const { return listeners_.size(); }

  void visit(engine::Renderer* renderer) override;
  void cleanup() override;

 protected:
  BaseView();
  ~BaseView() override;

  // Drops the (target, request) pairs of this view in the HTTP client.
  void dropPendingRequests();

 private:
  std::vector<engine::EventListenerCustom*> listeners_;
  CommonPanel* parentPanel_ = nullptr;
  std::string title_ = "Unknow";
  engine::Size designSize_;
  PanelContainerType containerType_ = PanelContainerType_FullScreen;
  bool hideBelow_ = true;
  bool darkenBelow_ = true;
  PopUpAnimate animated_ = PopUpAnimate_None;
  int viewID_ = 0;
  std::string containerCCBI_;
  bool titleIsImg_ = false;
  bool showCloseBtn_ = true;
  bool updateMask_ = true;
  bool backClickToClose_ = true;
  engine::Sprite* bottomEffect_ = nullptr;  // a child of the view
  bool showBottomEffect_ = false;
};
