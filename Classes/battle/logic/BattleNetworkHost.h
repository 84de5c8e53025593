#pragma once
// What the battle socket link asks of the battle scene and the application:
// loading steps, interfaces, message boxes, toasts, the minimap, the result
// screen, the robots and scene switches. Every default does nothing, which is
// the headless behaviour of tests and the replay runner; the battle scene
// installs the implementation that forwards to the real screens.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Vec2.h"

class BattleLogic;
class BattlePlayer;

// A message box as the link asks for it (the popup stack shows it).
struct BattleBoxRequest {
  std::string title;
  std::string content;
  std::string confirmText;
  std::string cancelText;  // empty: no cancel button
  bool closeButton = false;
  bool closeOnConfirm = false;
  std::function<void()> onConfirm;
  std::function<void()> onCancel;
  std::function<void()> onClose;
};

class BattleNetworkHost {
 public:
  virtual ~BattleNetworkHost() = default;

  // Loading steps and interfaces of the battle scene.
  virtual void initMap() {}
  virtual void initTriangles() {}
  virtual void initViewerUI(BattleLogic& /*logic*/) {}
  virtual void initBattleUI(BattlePlayer& /*self*/) {}
  // True when delayed steps of the loading handshake and the start should run
  // at once (the replay runner plays at full speed with no scheduler).
  virtual bool runsDelaysAtOnce() const { return false; }

  // Screens.
  virtual void showMessageBox(const BattleBoxRequest& /*box*/) {}
  virtual void showNotice(BattlePlayer* /*player*/, const std::string& /*text*/, int /*kind*/, int /*style*/,
                          bool /*coloured*/, float /*seconds*/) {}
  virtual bool hasMiniMap() const { return false; }
  virtual void showNoticeInMap(const engine::Vec2& /*point*/, int /*type*/, int64_t /*senderId*/) {}
  virtual void removeAllPopups() {}
  virtual void showResultUI(const void* /*report*/, unsigned /*length*/) {}
  // The application controller's scene switch.
  virtual void switchScene(int /*scene*/, int /*argument*/) {}
  // A language text with its arguments; the key itself when there is no pack.
  virtual std::string languageText(const std::string& key, const std::string& /*argument*/) { return key; }
};
