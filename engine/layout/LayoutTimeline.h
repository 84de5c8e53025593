#pragma once
// The timeline player of one read layout, kept as the root node's user object.
// It plays the document's named timelines: keyframed position, scale,
// rotation, opacity, colour, visibility and sprite frame of the layout's
// nodes, and callback keys that run the handlers resolved when the layout was
// read. At most one timeline plays at a time; playing another stops the
// current one without completing it. When a timeline reaches its end, the
// completion callback receives its name (it may start the next timeline).
//
// Time comes only from the engine's frame step: the player runs as an action
// on the root node (so it pauses while the root is off stage). Between two
// keys a property is interpolated with the first key's easing ("instant"
// holds the first key's value); before a track's first key the property is
// left as it is, after its last key it keeps the last value. The player does
// not retain the root (the root owns it); it is usable while the root lives.
// A playing timeline holds its root (as every running action does) until it
// ends, is stopped, or the root is cleaned up; a root that is read but never
// shown should have its timeline stopped.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color3B.h"
#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutSelectorResolver.h"

namespace engine {

class Node;
class SpriteFrame;

class LayoutTimeline : public Object {
 public:
  // Tag of the action that plays a timeline on the root.
  static constexpr int kActionTag = 0x1a70e11e;

  using CompletionCallback = std::function<void(const std::string& sequenceName)>;

  static LayoutTimeline* create(Node* root);

  // Starts the named timeline from its beginning; false for an unknown name.
  bool play(const std::string& sequenceName);
  // Stops the playing timeline (no completion).
  void stop();
  bool isPlaying() const { return playing_ >= 0; }
  // Empty when nothing plays.
  const std::string& getRunningSequenceName() const;

  bool hasSequence(const std::string& sequenceName) const { return findSequence(sequenceName) >= 0; }
  // Seconds; 0 for an unknown name.
  float getSequenceDuration(const std::string& sequenceName) const;
  std::vector<std::string> getSequenceNames() const;
  // The timeline that starts by itself after the read; empty when none.
  const std::string& getAutoplaySequenceName() const;
  float getAutoplayDuration() const;

  void setCompletionCallback(CompletionCallback callback) { completion_ = std::move(callback); }
  void clearCompletionCallback() { completion_ = nullptr; }
  bool hasCompletionCallback() const { return static_cast<bool>(completion_); }

  Node* getRootNode() const { return root_; }

  // --- Filled by the reader ---
  void addSequence(const LayoutSequenceSpec& sequence);
  void setAutoplaySequence(int index) { autoplay_ = index; }
  // Keys already resolved to points for this node's parent.
  void addTrack(size_t sequence, Node* node, const LayoutTrackSpec& track, const Size& parentSize);
  void setCallbackHandler(size_t sequence, size_t key, LayoutCallFuncHandler handler);

  // --- Driven by the playing action ---
  // Applies the timeline at `time` seconds, runs the callback keys reached and,
  // at the end, completes. Does nothing when `generation` is no longer current.
  void advance(unsigned generation, double time, bool finished);
  // The playing action was removed from outside (its root was cleaned up).
  void actionStopped(unsigned generation);

  bool init(Node* root);

 private:
  enum class Property { Position, Scale, Rotation, Opacity, Color, Visible, SpriteFrame };

  struct Key {
    float time = 0.0f;
    LayoutEasing easing = LayoutEasing::Linear;
    float rate = 2.0f;
    Vec2 vector;  // position in points, scale
    float number = 0.0f;  // rotation, opacity
    Color3B color;
    bool check = false;
    RefPtr<SpriteFrame> frame;
  };

  struct Track {
    Node* node = nullptr;  // the root, or a node held by `heldNode`
    RefPtr<Node> heldNode;
    Property property = Property::Position;
    std::vector<Key> keys;
  };

  struct CallbackKey {
    float time = 0.0f;
    std::string selector;
    LayoutCallFuncHandler handler;
  };

  struct Sequence {
    std::string name;
    float duration = 0.0f;
    std::vector<CallbackKey> callbacks;
    std::vector<Track> tracks;
  };

  int findSequence(const std::string& sequenceName) const;
  void applyTracks(const Sequence& sequence, double time) const;
  static void applyTrack(const Track& track, double time);

  Node* root_ = nullptr;
  std::vector<Sequence> sequences_;
  int autoplay_ = -1;
  int playing_ = -1;
  size_t nextCallback_ = 0;
  unsigned generation_ = 0;
  CompletionCallback completion_;
};

}  // namespace engine
