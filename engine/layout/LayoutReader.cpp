/*
 * Turns a parsed layout document into a live node tree. read fetches the document and passes it to
 * readDocument, which checks the library and the nesting depth and starts the recursive buildNode.
 * A ReadState travels through the recursion with the owner, root and timeline that bindings and
 * tracks need, so the root fills it before any child is built. Callback keys, the root's hook and
 * autoplay follow once the tree stands. Below the root, a bad node, property or binding is logged
 * and skipped instead of failing the read.
 */
#include "engine/layout/LayoutReader.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutDocumentCache.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutResolve.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "engine/layout/LayoutTimeline.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr const char* kTag = "Layout";
// Reads started from inside a read (a node's hook reading a cell layout) are
// fine; a layout whose hook reads itself again would never end.
constexpr int kMaxNestedReads = 16;
// Shared by all readers, because a hook makes a new reader for its own read and a count kept per
// reader would not see the recursion.
int nestedReads = 0;

// Lowers the count on every way out of readDocument, a failed root included. Copying is deleted
// because a copy would lower the count twice for one increment.
class NestedReadGuard {
 public:
  NestedReadGuard() { ++nestedReads; }
  ~NestedReadGuard() { --nestedReads; }
  NestedReadGuard(const NestedReadGuard&) = delete;
  NestedReadGuard& operator=(const NestedReadGuard&) = delete;
};

// Walks from node up to the top of its tree. Adding a candidate found on that path as a child
// would close a cycle.
bool isAncestorOrSelf(const Node* candidate, const Node* node) {
  for (const Node* walk = node; walk; walk = walk->getParent()) {
    if (walk == candidate) return true;
  }
  return false;
}

}  // namespace

// Lives for one readDocument call and must not outlive it, since document and label are references
// to the caller's objects. root, rootLoader and timeline stay null until buildNode handles the
// root.
struct LayoutReader::ReadState {
  const LayoutDocument& document;
  const std::string& label;
  Object* owner = nullptr;
  Node* root = nullptr;
  const NodeLoader* rootLoader = nullptr;
  LayoutTimeline* timeline = nullptr;
};

LayoutReader::LayoutReader(LayoutLoaderLibrary* library) : library_(library) {}

LayoutReader::~LayoutReader() = default;

Node* LayoutReader::read(const std::string& file, Object* owner, const Size& parentSize) {
  // This local reference keeps the document alive for the whole read, even if a hook purges the
  // cache meanwhile.
  std::shared_ptr<const LayoutDocument> document = LayoutDocumentCache::getInstance().documentForFile(file);
  if (!document) return nullptr;
  return readDocument(*document, owner, parentSize, file);
}

Node* LayoutReader::readDocument(const LayoutDocument& document, Object* owner, const Size& parentSize,
                                 const std::string& label) {
  if (!library_) {
    IV_LOGE(kTag, "%s: no loader library", label.c_str());
    return nullptr;
  }
  // Tested before the guard counts this read: with 16 reads already open the count is 16 and the
  // next one is refused.
  if (nestedReads >= kMaxNestedReads) {
    IV_LOGE(kTag, "%s: more than %d reads inside one another; refused", label.c_str(), kMaxNestedReads);
    return nullptr;
  }
  const NestedReadGuard guard;
  ReadState state{document, label};
  state.owner = owner;
  Node* root = buildNode(state, document.root(), parentSize, true);
  if (!root) {
    IV_LOGE(kTag, "%s: the root node cannot be made; nothing read", label.c_str());
    return nullptr;
  }
  // Runs before the root's hook, so a timeline started from that hook already has its callback
  // handlers.
  resolveCallbackKeys(state);
  if (auto* listener = dynamic_cast<LayoutNodeLoadedListener*>(root)) listener->onNodeLoaded(root, state.rootLoader);
  // A negative index means that no timeline starts by itself. Otherwise it indexes the document's
  // sequences directly, so it has to be in range. Autoplay starts after the root's hook has had
  // its turn.
  const int autoplay = document.autoplaySequence();
  if (autoplay >= 0) {
    state.timeline->setAutoplaySequence(autoplay);
    state.timeline->play(document.sequences()[static_cast<size_t>(autoplay)].name);
  }
  return root;
}

// Builds one node and its subtree. parentSize is the parent's content size, or the caller's size
// at the root. A null result makes the calling buildNode skip that child, while at the root it
// ends the read.
Node* LayoutReader::buildNode(ReadState& state, const LayoutNodeSpec& spec, const Size& parentSize, bool isRoot) {
  const NodeLoader* loader = library_->getLoader(spec.className);
  if (!loader) {
    IV_LOGE(kTag, "%s: unknown class \"%s\"; the node and its children are skipped", state.label.c_str(),
            spec.className.c_str());
    return nullptr;
  }
  Node* node = loader->createNode();
  if (!node) {
    IV_LOGE(kTag, "%s: the loader of \"%s\" made no node; the node and its children are skipped",
            state.label.c_str(), spec.className.c_str());
    return nullptr;
  }
  // A loader has to hand over a detached node; one that has a parent already belongs to another
  // tree.
  if (node->getParent()) {
    IV_LOGE(kTag, "%s: the loader of \"%s\" made a node that already has a parent; skipped", state.label.c_str(),
            spec.className.c_str());
    return nullptr;
  }
  // Comes before the properties, so a size property of the root can replace the content size set
  // here, and before the bindings, which may target state.root.
  if (isRoot) {
    state.root = node;
    state.rootLoader = loader;
    node->setContentSize(parentSize);
    state.timeline = LayoutTimeline::create(node);
    // Added in document order, because callback keys and autoplay address the sequences by index.
    for (const LayoutSequenceSpec& sequence : state.document.sequences()) state.timeline->addSequence(sequence);
    node->setUserObject(state.timeline);
    // The root never passes through addChild here, so its z-order is set directly; children get
    // theirs when they are added.
    node->setLocalZOrder(spec.zOrder);
  }
  node->setTag(spec.tag);
  if (!spec.name.empty()) node->setName(spec.name);
  if (!spec.member.name.empty()) node->setLayoutMemberName(spec.member.name);

  // Properties go first, so the selector and member hooks receive a configured node, though its
  // children do not exist yet.
  applyProperties(state, *loader, node, spec, parentSize);
  bindSelectors(state, *loader, node, spec);
  bindMember(state, node, spec);

  // Taken after the properties, so children resolve against the size the layout gave this node:
  // with a width of 200, a child at 50 percent lands at x 100. It is a copy, so a child's hook
  // that resizes this node does not shift later siblings.
  const Size ownSize = node->getContentSize();
  for (const LayoutNodeSpec& childSpec : spec.children) {
    Node* child = buildNode(state, childSpec, ownSize, false);
    if (!child) continue;
    // The child's bindings and hook have already run and may have attached it elsewhere. A loader
    // may also have returned a node from the chain above, such as the root, which has no parent to
    // give it away.
    if (child->getParent() || isAncestorOrSelf(child, node)) {
      IV_LOGE(kTag, "%s: a \"%s\" node cannot be added where the layout puts it; skipped", state.label.c_str(),
              childSpec.className.c_str());
      continue;
    }
    // The tag is read back from the child, not from its spec, so a tag changed by a property or
    // hook survives.
    node->addChild(child, childSpec.zOrder, child->getTag());
  }
  // Tracks get parentSize, the size this node's own position was resolved against, not ownSize.
  for (const LayoutTrackSpec& track : spec.tracks) state.timeline->addTrack(track.sequence, node, track, parentSize);

  // The children's hooks ran inside the loop above. This node is added to its parent only after
  // the return, so its hook cannot count on getParent. The root's hook is left to readDocument.
  if (!isRoot) {
    if (auto* listener = dynamic_cast<LayoutNodeLoadedListener*>(node)) listener->onNodeLoaded(node, loader);
  }
  return node;
}

void LayoutReader::applyProperties(ReadState& state, const NodeLoader& loader, Node* node,
                                   const LayoutNodeSpec& spec, const Size& parentSize) const {
  for (const LayoutProperty& property : spec.properties) {
    // A refused property costs a warning and the remaining ones are still applied.
    if (!applyProperty(loader, node, property, parentSize)) {
      IV_LOGW(kTag, "%s: property \"%s\" does not apply to class \"%s\"; skipped", state.label.c_str(),
              property.name.c_str(), spec.className.c_str());
    }
  }
}

// Chooses the loader hook by value kind and reads only the fields that belong to that kind. Units
// and scale are resolved here, so loaders receive final values; false means the loader did not
// take the property.
bool LayoutReader::applyProperty(const NodeLoader& loader, Node* node, const LayoutProperty& property,
                                 const Size& parentSize) const {
  const std::string& name = property.name;
  switch (property.kind) {
    case LayoutValueKind::Check: return loader.onHandleCheck(node, name, property.check);
    case LayoutValueKind::Integer: return loader.onHandleInteger(node, name, property.integer);
    case LayoutValueKind::Float: return loader.onHandleFloat(node, name, property.number);
    // Shares the hook of Float, so the loader cannot tell the two apart: 24 at a scale of 2
    // arrives as 48.
    case LayoutValueKind::ScaledFloat: return loader.onHandleFloat(node, name, property.number * resolutionScale_);
    case LayoutValueKind::Opacity:
      // Adding 0.5 before the cut rounds to the nearest step: 127.6 becomes 128.1 and then 128.
      // The number must already lie within 0..255.
      return loader.onHandleOpacity(node, name, static_cast<uint8_t>(property.number + 0.5f));
    case LayoutValueKind::Text: return loader.onHandleText(node, name, property.text);
    case LayoutValueKind::Point: return loader.onHandlePoint(node, name, property.point);
    case LayoutValueKind::Scale: return loader.onHandleScale(node, name, property.point);
    case LayoutValueKind::Position:
      return loader.onHandlePosition(node, name, resolveLayoutPosition(property.position, parentSize));
    case LayoutValueKind::Size: return loader.onHandleSize(node, name, resolveLayoutSize(property.size, parentSize));
    case LayoutValueKind::Color: return loader.onHandleColor(node, name, property.color);
    case LayoutValueKind::SpriteFrame:
      // The raw reference goes along because the resolved frame is null when only a picture file
      // is named.
      return loader.onHandleSpriteFrame(node, name, resolveLayoutSpriteFrame(property.frame), property.frame);
    case LayoutValueKind::Insets: return loader.onHandleInsets(node, name, property.insets);
    case LayoutValueKind::Blend: return loader.onHandleBlend(node, name, property.blend);
  }
  // Every kind of the enumeration returns above, so only a value outside it gets here.
  return false;
}

// Gives null, already logged, when a binding wants an owner and there is none, so callers just
// skip the binding. what and name serve the log line only.
Object* LayoutReader::targetOf(ReadState& state, LayoutTarget target, const char* what,
                               const std::string& name) const {
  if (target == LayoutTarget::Root) return state.root;
  if (!state.owner) {
    IV_LOGW(kTag, "%s: %s \"%s\" binds to the owner, but the layout is read without one; dropped",
            state.label.c_str(), what, name.c_str());
  }
  return state.owner;
}

// Asks the target for a handler by selector name, then has the loader attach it to the node. A
// target that resolves no selectors and one that does not know the name end in the same warning.
// Each control selector stands alone, so one failure does not stop the next.
void LayoutReader::bindSelectors(ReadState& state, const NodeLoader& loader, Node* node,
                                 const LayoutNodeSpec& spec) const {
  for (const LayoutSelectorSpec& control : spec.controls) {
    Object* target = targetOf(state, control.target, "control selector", control.selector);
    if (!target) continue;
    auto* resolver = dynamic_cast<LayoutSelectorResolver*>(target);
    LayoutControlHandler handler =
        resolver ? resolver->onResolveCCBCCControlSelector(target, control.selector.c_str()) : nullptr;
    if (!handler) {
      IV_LOGW(kTag, "%s: control selector \"%s\" is not resolved by its target; dropped", state.label.c_str(),
              control.selector.c_str());
      continue;
    }
    if (!loader.addControlHandler(node, target, handler, control.events)) {
      IV_LOGW(kTag, "%s: control selector \"%s\" is on a \"%s\", which is not a control; dropped",
              state.label.c_str(), control.selector.c_str(), spec.className.c_str());
    }
  }
  // A node has at most one menu-item selector, and an empty name means it has none.
  const LayoutSelectorSpec& menu = spec.menuSelector;
  if (menu.selector.empty()) return;
  Object* target = targetOf(state, menu.target, "menu-item selector", menu.selector);
  if (!target) return;
  auto* resolver = dynamic_cast<LayoutSelectorResolver*>(target);
  LayoutMenuItemHandler handler =
      resolver ? resolver->onResolveCCBCCMenuItemSelector(target, menu.selector.c_str()) : nullptr;
  if (!handler) {
    IV_LOGW(kTag, "%s: menu-item selector \"%s\" is not resolved by its target; dropped", state.label.c_str(),
            menu.selector.c_str());
    return;
  }
  if (!loader.setMenuItemHandler(node, handler)) {
    IV_LOGW(kTag, "%s: menu-item selector \"%s\" is on a \"%s\", which is not a menu item; dropped",
            state.label.c_str(), menu.selector.c_str(), spec.className.c_str());
  }
}

// Offers the node to its target under the member name. A target without the hook is a warning, but
// a hook that answers false gets only a debug line, since the name may simply not be one of its
// members.
void LayoutReader::bindMember(ReadState& state, Node* node, const LayoutNodeSpec& spec) const {
  const LayoutMemberSpec& member = spec.member;
  if (member.name.empty()) return;
  Object* target = targetOf(state, member.target, "member", member.name);
  if (!target) return;
  auto* assigner = dynamic_cast<LayoutMemberAssigner*>(target);
  if (!assigner) {
    IV_LOGW(kTag, "%s: member \"%s\": its target binds no members; dropped", state.label.c_str(),
            member.name.c_str());
    return;
  }
  if (!assigner->onAssignCCBMemberVariable(target, member.name.c_str(), node)) {
    IV_LOGD(kTag, "%s: member \"%s\" bound nothing", state.label.c_str(), member.name.c_str());
  }
}

// Needs the finished timeline: s and k are positions in the document and must address the same key
// there. An unresolved key stays in its timeline without a handler.
void LayoutReader::resolveCallbackKeys(ReadState& state) const {
  const std::vector<LayoutSequenceSpec>& sequences = state.document.sequences();
  for (size_t s = 0; s < sequences.size(); ++s) {
    for (size_t k = 0; k < sequences[s].callbacks.size(); ++k) {
      const LayoutCallbackKeySpec& key = sequences[s].callbacks[k];
      Object* target = targetOf(state, key.target, "callback key", key.selector);
      if (!target) continue;
      auto* resolver = dynamic_cast<LayoutSelectorResolver*>(target);
      LayoutCallFuncHandler handler =
          resolver ? resolver->onResolveCCBCCCallFuncSelector(target, key.selector.c_str()) : nullptr;
      if (!handler) {
        IV_LOGW(kTag, "%s: callback key \"%s\" of timeline \"%s\" is not resolved by its target; it does nothing",
                state.label.c_str(), key.selector.c_str(), sequences[s].name.c_str());
        continue;
      }
      state.timeline->setCallbackHandler(s, k, std::move(handler));
    }
  }
}

}  // namespace engine
