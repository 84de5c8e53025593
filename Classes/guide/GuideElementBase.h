#pragma once
// Base of every tutorial overlay (arrows, boxes, tips, dialogs, the mask): it
// is drawn only while its own visibility and the player's show switch (the
// user flag) are both on.
#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/scene/Layer.h"

class GuideElementBase : public engine::Layer {
 public:
  static GuideElementBase* create();

  // Ignored when unchanged; otherwise shown only when the user flag is on too.
  void setVisible(bool visible) override;
  // Ignored when unchanged; otherwise shown only when the own visibility is on too.
  void setUser(bool user);
  bool isUser() const { return user_; }
  // What the owner asked for, whatever the user flag says.
  bool getOwnVisible() const { return ownVisible_; }

  // Moves a singleton element onto `parent`, detaching it from an earlier one.
  static void attachTo(engine::Node* element, engine::Node* parent, int zOrder);

  // Reads an overlay's layout at the window size with its loader; the caller
  // adds it. Null when the layout cannot be read or its root is another class.
  template <class Element, class Loader>
  static Element* loadLayout(const char* className, const char* layout) {
    return dynamic_cast<Element*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
        className, layout, new Loader(), engine::Director::getInstance()->getWinSize()));
  }

 public:
  GuideElementBase() = default;

 protected:
  ~GuideElementBase() override = default;

 private:
  void apply();
  bool user_ = true;
  bool ownVisible_ = true;
};
