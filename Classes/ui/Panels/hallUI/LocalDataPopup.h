#pragma once
// The base of the hall's small edit popups whose data are already held on the
// client (the alliance profile, emblem, jobs; the founding and rename screens;
// the nickname and title inputs). `reload()` re-reads through the one road
// `requestData()` → `onDataResponded("")` → `freshUI()`, with no request; a
// popup that does load its data (the item distribution) overrides
// `requestData()` to ask the message server and reaches the same handler
// with the reply. Confirm closes the popup without a request when nothing
// changed, else submits. Every message-server request of the popup goes
// through `send`, which keeps one at a time: a second press while one is on
// its way sends nothing, whatever ended the first (reply, refusal, time-out,
// cut link).
#include <functional>
#include <string>

#include "Common/RequestSync.h"
#include "Common/viewCorrelation/BaseView.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

class LocalDataPopup : public BaseView {
 public:
  // The frame of the hall's fixed popups and of their message-box form.
  static const engine::Size kFixedSize;
  static const engine::Size kMessageBoxSize;
  // Fixed popup options: the title an image, the close button shown.
  static BaseViewOption fixedOptions(int viewId, const std::string& titleImage);
  static BaseViewOption messageBoxOptions(int viewId, const std::string& titleImage);

  // Re-reads the popup's data and redraws.
  virtual void reload() { requestData(); }
  // Reads the held data by calling the handler with an empty reply.
  virtual void requestData() { onDataResponded(std::string()); }
  // The data arrived: an empty text for held data, else the server's reply.
  virtual void onDataResponded(const std::string& reply) = 0;
  virtual void freshUI() {}
  // True when confirming would save what is already saved.
  virtual bool nothingChanged() const { return false; }

  // Confirm: pops the popup when nothing changed, else runs `submit`.
  void confirmOrClose(const std::function<void()>& submit);
  // Sends a message-server request of this popup, by default in mode 2 (the
  // cover that swallows touches without dimming), unless one is still on its
  // way; false when it sent nothing. `onReply` hears the replies `Model`
  // passes on.
  bool send(const std::string& func, const std::string& body, std::function<void(const std::string&)> onReply,
            RequestSync::Sync sync = RequestSync::SYNC_COVER_SECOND);
  bool isRequestPending() const { return gate_.pending(); }

  // The "status"."flag" of a reply; 0 for a text that holds none.
  static int replyFlag(const std::string& reply);

 protected:
  LocalDataPopup() = default;

 private:
  GameRequestGate gate_;
};
