#pragma once
// Builds a node tree from a layout document. One reader serves one read (make
// a new one per read); every reader of the process shares one loader library.
//
// Order of one read, node by node, depth first:
//   1. the node is made by the loader of its class (an unknown class, or a
//      loader that makes nothing, skips the node and its subtree; at the root
//      the read gives null);
//   2. the root takes the caller's parent size as its content size and gets
//      the timeline player as its user object;
//   3. its properties are applied in file order, positions and sizes
//      resolved against the parent's size (the root's against the caller's);
//   4. its control and menu-item selectors are resolved on their target and
//      registered on the node;
//   5. its member is offered to its target's member hook;
//   6. its children are read in file order and added (file order is drawing
//      order among equal z-orders);
//   7. its loaded hook runs (for the root only after the whole tree is built
//      and the timelines' callback keys are resolved, so every member of the
//      root is bound when its hook runs).
// Then the autoplay timeline starts and the root is returned (autoreleased).
// A hook may read other layouts; reads nested more than 16 deep (a layout
// whose hook reads itself) are refused.
// Targets are the document's root node or the owner given to the read; a
// binding for an owner when there is none is logged and dropped.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutLoaderLibrary.h"

namespace engine {

class Node;
class Object;
class LayoutTimeline;

class LayoutReader {
 public:
  explicit LayoutReader(LayoutLoaderLibrary* library);
  ~LayoutReader();
  LayoutReader(const LayoutReader&) = delete;
  LayoutReader& operator=(const LayoutReader&) = delete;

  // Multiplies every scaled float (font sizes); 1 by default.
  void setResolutionScale(float scale) { resolutionScale_ = scale; }
  float getResolutionScale() const { return resolutionScale_; }

  // Reads a layout file (through the document cache and the search paths).
  // Null, with a log line, when it cannot be read or its root cannot be made.
  Node* read(const std::string& file, Object* owner, const Size& parentSize);
  // Reads a document already parsed; `label` names it in log lines.
  Node* readDocument(const LayoutDocument& document, Object* owner, const Size& parentSize,
                     const std::string& label);

 private:
  struct ReadState;

  Node* buildNode(ReadState& state, const LayoutNodeSpec& spec, const Size& parentSize, bool isRoot);
  void applyProperties(ReadState& state, const NodeLoader& loader, Node* node, const LayoutNodeSpec& spec,
                       const Size& parentSize) const;
  bool applyProperty(const NodeLoader& loader, Node* node, const LayoutProperty& property,
                     const Size& parentSize) const;
  void bindSelectors(ReadState& state, const NodeLoader& loader, Node* node, const LayoutNodeSpec& spec) const;
  void bindMember(ReadState& state, Node* node, const LayoutNodeSpec& spec) const;
  void resolveCallbackKeys(ReadState& state) const;
  Object* targetOf(ReadState& state, LayoutTarget target, const char* what, const std::string& name) const;

  RefPtr<LayoutLoaderLibrary> library_;
  float resolutionScale_ = 1.0f;
};

}  // namespace engine
