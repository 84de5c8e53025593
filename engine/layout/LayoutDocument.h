#pragma once
// A parsed layout document: the node tree with typed properties, member and
// selector bindings, and the named timelines with their keyframes and callback
// keys. A document is immutable once parsed and is shared by every read of its
// file; the reader builds fresh nodes from it each time.
//
// Parsing never trusts the text: a document that is not JSON, has the wrong
// format tag or version, or has no usable root is refused (null and an error
// text); faults inside it (an unknown property, a value of the wrong type, a
// child without a class, a key outside its timeline) are logged and the part
// is skipped. Nesting and size are bounded. The format is described in
// engine/docs/layout-format.md.
#include <memory>
#include <string>
#include <vector>

#include "engine/layout/LayoutProperty.h"

namespace engine {

// Whom a member or selector binds to: the root node of the document, or the
// owner object the reader was given.
enum class LayoutTarget { Root, Owner };

struct LayoutMemberSpec {
  std::string name;  // empty: the node binds no member
  LayoutTarget target = LayoutTarget::Root;
};

struct LayoutSelectorSpec {
  std::string selector;
  LayoutTarget target = LayoutTarget::Root;
  int events = 0;  // control events (bit mask); unused for menu items
};

enum class LayoutEasing { Linear, Instant, EaseIn, EaseOut, EaseInOut };

struct LayoutKeyframeSpec {
  float time = 0.0f;
  LayoutProperty value;  // of the kind its track's property has
  LayoutEasing easing = LayoutEasing::Linear;  // towards the next key
  float rate = 2.0f;                           // of the ease curves
};

struct LayoutTrackSpec {
  size_t sequence = 0;   // index into the document's sequences
  std::string property;  // "position", "scale", "rotation", "opacity", "color", "visible", "spriteFrame"
  std::vector<LayoutKeyframeSpec> keys;  // sorted by time
};

struct LayoutNodeSpec {
  std::string className;
  int tag = -1;
  int zOrder = 0;
  std::string name;
  LayoutMemberSpec member;
  std::vector<LayoutProperty> properties;  // in file order
  std::vector<LayoutSelectorSpec> controls;
  LayoutSelectorSpec menuSelector;  // empty selector: none
  std::vector<LayoutTrackSpec> tracks;
  std::vector<LayoutNodeSpec> children;  // in file order (= drawing order)
};

struct LayoutCallbackKeySpec {
  float time = 0.0f;
  std::string selector;
  LayoutTarget target = LayoutTarget::Root;
};

struct LayoutSequenceSpec {
  std::string name;
  float duration = 0.0f;
  bool autoplay = false;
  std::vector<LayoutCallbackKeySpec> callbacks;  // sorted by time
};

class LayoutDocument {
 public:
  static constexpr const char* kFormat = "ironvale-layout";
  static constexpr int kVersion = 1;
  static constexpr int kMaxDepth = 64;
  static constexpr size_t kMaxNodes = 4096;

  // Null (with `error` set when given) for a document that cannot be used.
  // `label` names the document in log lines (usually its path).
  static std::shared_ptr<const LayoutDocument> parse(const std::string& text, const std::string& label,
                                                     std::string* error = nullptr);

  const LayoutNodeSpec& root() const { return root_; }
  const std::vector<LayoutSequenceSpec>& sequences() const { return sequences_; }
  // Index of the autoplay sequence, or -1.
  int autoplaySequence() const { return autoplay_; }
  size_t nodeCount() const { return nodeCount_; }
  // The faults that were skipped while parsing (each was also logged).
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  friend class LayoutDocumentParser;
  LayoutNodeSpec root_;
  std::vector<LayoutSequenceSpec> sequences_;
  int autoplay_ = -1;
  size_t nodeCount_ = 0;
  std::vector<std::string> warnings_;
};

}  // namespace engine
