#pragma once
// The process-wide stack of screens. Each pushed BaseView is wrapped in a
// CommonPanel and added to the running scene's UI layer; the stack slides
// panels in and out (0.2 s), sends what a hiding view covers to the
// background, keeps one darkening, touch-blocking mask under the topmost panel
// whose view wants it, closes the top view on the back key (hall scene only)
// and tells the notice web view when it is covered ("event_close_webview").
// It also owns the one loader library every layout file is read through.
//
// Message boxes (CommonMessageBoxUI) are pushed like screens; the standard
// prompts (reconnection, recharge, not enough currency) build their records here.
//
// Main thread only (the back key's Java message arrives there).
#include <functional>
#include <map>
#include <vector>

#include "Common/_MsgData.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"
#include "engine/http/HttpResponse.h"
#include "engine/layout/LayoutLoaderLibrary.h"
#include "foundation/Singleton.h"

namespace engine {
class Node;
class NodeLoader;
}  // namespace engine

class BaseView;
class CommonPanel;
class CommonRichLabelMessageBoxUI;
class MaskLayer;

class PopUpViewManager : public Singleton<PopUpViewManager>, public engine::Object {
 public:
  static constexpr const char* kBackKeyMessage = "iPopUpViewManager::popBackPanelFromBackClick";
  static constexpr const char* kCloseWebViewEvent = "event_close_webview";
  static constexpr const char* kCloseFilterDropListEvent = "FilterDropList::onCloseEvent";
  static constexpr int kSlideActionTag = 6983;
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr float kSlideEaseRate = 2.0f;
  // The last part of the frame effect during which the frame shows again.
  static constexpr float kFrameRevealSeconds = 0.132f;
  static constexpr int kHallMainViewId = 4;
  // The darkness of a darkening mask in a battle scene.
  static constexpr unsigned kBattleMaskOpacity = 140;
  static constexpr int kMallViewId = 57;
  static constexpr int kNoticeViewId = 29;

  enum SlideType : int {
    SlideType_CreateAtForeground = 0,
    SlideType_EnterBackground = 1,
    SlideType_EnterForeground = 2,
    SlideType_Remove = 3,
  };
  enum UpdatePanelType : int {
    UpdatePanelType_Push = 0,
    UpdatePanelType_Pop = 1,
  };

  PopUpViewManager();
  ~PopUpViewManager() override;
  // Whether the stack exists now (a panel that dies after it leaves it alone).
  static bool exists();

  // The running scene's UI layer, or null.
  engine::Node* getUILayer() const;
  CommonPanel* getBackPanel() const;
  BaseView* getTopView() const;
  // From the top down, the first view with the id; null when none.
  BaseView* getViewById(long id) const;
  bool viewIsExist(const BaseView* view) const;
  const std::vector<CommonPanel*>& getPanels() const { return panels_; }
  MaskLayer* getMaskLayer() const { return maskLayer_.get(); }

  void pushBackView(BaseView* view, PopUpAnimate animate);
  void pushBackPanel(CommonPanel* panel, PopUpAnimate animate);
  void popBackPanel(PopUpAnimate animate);
  void popBackView(PopUpAnimate animate) { popBackPanel(animate); }
  // Pops only when the view is the top view; whether it popped.
  bool popBackViewWithVerify(BaseView* view, PopUpAnimate animate);
  // Closes the view wherever it stands: the top view pops as usual; a view
  // under others (a box whose callback pushed another view) leaves the stack
  // at once and the views above it stay. Whether the view was on the stack.
  bool removeViewWherever(BaseView* view, PopUpAnimate animate);
  // Closes a view that is done, wherever it stands, together with what it
  // opened: every tip opened from one of its nodes or from one of the
  // `opened` views, then those views that are still on the stack, each
  // without a slide, then the view itself. Whether the view was on the stack.
  bool removeViewWithOpened(BaseView* view, const std::vector<BaseView*>& opened, PopUpAnimate animate);
  // Pops until the view with the id is on top; false (nothing popped) when no view has it.
  bool popBackViewTillMatchID(int id, PopUpAnimate animate);
  // Unwinds to the view with the id and selects its tabs; whether it was found.
  bool backToViewWithID(int id, const std::vector<int>& tabs, void* data);
  // The top view when it has the id (not 0), else the hall main screen (4).
  bool backToMainHallWithID(const std::vector<int>& hallTabs, void* data, int id, const std::vector<int>& tabs);
  // The Android back key.
  void popBackPanelFromBackClick();

  void slidePanel(CommonPanel* panel, SlideType slideType, PopUpAnimate animate);
  void updatePanelVisible(UpdatePanelType type, PopUpAnimate animate);
  void updateMaskLayer();
  // Closes every panel, without hooks or slides.
  void removeAllViews();
  // Erases the panel from the stack (the panel is not touched).
  void safeRemoveCommonPanel(const CommonPanel* panel);

  // Reads a layout through the shared loader library, registering `loader`
  // (taken over; freed at once when the class name already has one). The
  // root node, or null.
  engine::Node* LoadNodeFromCcbi(const char* className, const char* file, engine::NodeLoader* loader,
                                 const engine::Size& parentSize);
  // Reads a screen and copies the option into it; null unless the root is a BaseView.
  BaseView* LoadBaseViewWithOptions(const char* className, const char* file, engine::NodeLoader* loader,
                                    const BaseViewOption& option);
  // The root size of a container type, measured once per process (the
  // window size, unstored, for a type that makes no container).
  engine::Size getContainerSize(PanelContainerType type);
  bool unLoadNodeFromCcbi(const char* className);
  const engine::NodeLoader* getNodeLoader(const char* className) const;
  bool hasNodeLoader(const char* className) const;
  // Node classes of the modules above this one that layouts may contain:
  // each module installs its classes once at start-up, and every manager
  // registers them after its own (the one alive at once).
  static void installNodeClass(const char* className, std::function<std::unique_ptr<engine::NodeLoader>()> makeLoader);
  engine::LayoutLoaderLibrary* getLoaderLibrary() const { return loaderLibrary_.get(); }
  // Whether screens take their "_X.ccbi" layouts: the window is at least twice as wide as high.
  static bool useIphoneXCCBI();

  // Shows a message box for the record (its callbacks are copied) on top of the
  // stack, under the view id its kind gives (a system message: 2, never two).
  static void showMessage(_MsgData& data);
  static void showSystemMessage(_MsgData& data);
  // Shows the rich-text box (view id 3) for the record on top of the stack; null when it cannot be read.
  static CommonRichLabelMessageBoxUI* showRichTextMessage(_MsgData& data);
  // The one prompt for a request that timed out while pending: its only button
  // sends the request again (mode 7). The box holds the request and its
  // target until it goes, by its button or otherwise.
  void showReconnectionMessageBox(engine::HttpResponse* response);
  // Offers the way to the mall when diamonds run short.
  static void showGotoRechargeMessageBox();
  // Whether the player holds at least `price` of the currency (1 diamonds,
  // 2 crystal, any other gold). When not and `showPrompt`: the recharge prompt
  // or an error toast for diamonds, an error toast for crystal, and for gold
  // the offer to pay the shortfall in diamonds, whose confirm runs `payCallback`.
  static bool haveEnoughCurrency(int coin, int price, bool showPrompt, std::function<void()> payCallback);

  static constexpr int kSystemMessageViewId = 2;

 private:
  // The pop of the top panel shared by popBackPanel and the back key.
  void popTop(PopUpAnimate animate);
  void dispatchCloseWebView(bool show);

  std::vector<CommonPanel*> panels_;  // bottom first; children of the UI layer
  engine::RefPtr<MaskLayer> maskLayer_;
  std::map<PanelContainerType, engine::Size> containerSizes_;
  engine::RefPtr<engine::LayoutLoaderLibrary> loaderLibrary_;
};
