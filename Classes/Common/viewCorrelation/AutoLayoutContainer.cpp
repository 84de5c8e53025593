/*
 * Loads the frame's layout through a loader that creates this class, then hands the view to the
 * loaded container.
 */
#include "Common/viewCorrelation/AutoLayoutContainer.h"

#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutMemberBinding.h"

AutoLayoutContainer* AutoLayoutContainer::createWithView(BaseView* view) {
  auto* container = dynamic_cast<AutoLayoutContainer*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new AutoLayoutContainerLoader(), engine::Director::getInstance()->getWinSize()));
  // Runs after loading because onAssignCCBMemberVariable fills in the nodes during it.
  if (container) container->initWithView(view);
  return container;
}

bool AutoLayoutContainer::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  // The layout's m_containerNode becomes rootNode_; other names go on to assignFrameMember.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_containerNode", engine::Node, rootNode_);
  return assignFrameMember(target, memberName, node);
}

engine::Node* AutoLayoutContainerLoader::createNode() const {
  return engine::createAutoreleased<AutoLayoutContainer>();
}
