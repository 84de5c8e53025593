#pragma once
// Implemented by a node that finishes itself once its layout is read. The
// reader calls the hook after the node's own properties are set and its
// children exist; for the document's root, also after every member and
// selector of the document has been bound. Nested nodes get their hooks
// before the nodes that contain them.

namespace engine {

class Node;
class NodeLoader;

class LayoutNodeLoadedListener {
 public:
  virtual ~LayoutNodeLoadedListener() = default;
  virtual void onNodeLoaded(Node* node, const NodeLoader* loader) = 0;
};

}  // namespace engine
