/*
 * Sets the view size only after loading, when the layout's content size is known.
 */
#include "Common/viewCorrelation/ContentSizeMask.h"

ContentSizeMask* ContentSizeMask::create() { return engine::createAutoreleased<ContentSizeMask>(); }

void ContentSizeMask::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  setViewSize(getContentSize());
  setTouchEnabled(false);
}
