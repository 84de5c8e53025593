/*
 * Gives the four resource sets and the layout size one shared design size, and scales font sizes
 * to the running view.
 */
#include "Common/viewCorrelation/Global.h"

#include "engine/base/Director.h"
#include "engine/base/View.h"

namespace {
constexpr engine::Size kLayoutDesignSize(1706.0f, 960.0f);
}

const Resource Global::iphoneResource{kLayoutDesignSize, "iphone"};
const Resource Global::iphoneHdResource{kLayoutDesignSize, "iphonehd"};
const Resource Global::ipadResource{kLayoutDesignSize, "ipad"};
const Resource Global::ipadHdResource{kLayoutDesignSize, "ipadhd"};

engine::Size Global::getCCBDesignResolutionSize() { return kLayoutDesignSize; }

float Global::getFontSize_ResolutionRelated(float size) {
  const engine::View* view = engine::Director::getInstance()->getView();
  // Without a view the width is 0, so the returned font size is 0 too. With a design width of 853,
  // half of 1706, a size of 30 becomes 15.
  const float designWidth = view ? view->getDesignResolutionSize().width : 0.0f;
  return designWidth / iphoneResource.size.width * size;
}
