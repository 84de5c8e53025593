#pragma once
// A node of layout files that clips its children to its own content size:
// once read it shows exactly its content size, neither scrolls nor takes
// touches, and binds no member. Layouts name it "ContentSizeMask".
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/ScrollViewLoader.h"
#include "engine/widgets/ScrollView.h"

class ContentSizeMask : public engine::ScrollView,
                        public engine::LayoutMemberAssigner,
                        public engine::LayoutNodeLoadedListener {
 public:
  static ContentSizeMask* create();

  bool onAssignCCBMemberVariable(engine::Object* /*target*/, const char* /*memberName*/,
                                 engine::Node* /*node*/) override {
    return false;
  }
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
};

class ContentSizeMaskLoader : public engine::ScrollViewLoader {
 public:
  engine::Node* createNode() const override { return ContentSizeMask::create(); }
};
