#pragma once
// Where the data store's checks (the battle menu gates) show the player why
// something is refused: an error toast. The toolkit's toast queue answers once
// installed (MessageTip::installAsErrorTips at start-up); until then the
// defaults show nothing, which is the headless behaviour.
//
// Main thread only.
#include <string>

class ErrorTips {
 public:
  virtual ~ErrorTips() = default;

  // One error toast with the text as given, shown for `seconds`.
  virtual void addErrorTip(const std::string& /*text*/, float /*seconds*/) {}

  // The installed tips, or the defaults when none are installed.
  static ErrorTips& current();
  // Installs `tips` (not owned); null restores the defaults.
  static void install(ErrorTips* tips);
};
