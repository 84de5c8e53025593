/*
 * Stores keyframed timelines and applies them to a layout's nodes as time advances. Sequences are
 * added first, because tracks and callback handlers refer to them by index; play() then shows the
 * state at time 0 and runs an action on the root that feeds advance(). Each advance() sets the
 * tracked properties, runs the callback keys reached and, at the end, the completion. The
 * generation counter ties an action to the play() that made it: starting, stopping or finishing
 * changes the number, so calls from an older action are ignored.
 */
#include "engine/layout/LayoutTimeline.h"

#include <cmath>

#include "engine/actions/TweenFunction.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutTimelineAction.h"
#include "engine/layout/LayoutResolve.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

namespace engine {
namespace {

constexpr const char* kTag = "Layout";

float eased(float fraction, LayoutEasing easing, float rate) {
  switch (easing) {
    case LayoutEasing::Linear: return fraction;
    // A fraction of 0 holds the first key's value until applyTrack moves on to the next key.
    case LayoutEasing::Instant: return 0.0f;
    case LayoutEasing::EaseIn: return easeInRate(fraction, rate);
    case LayoutEasing::EaseOut: return easeOutRate(fraction, rate);
    case LayoutEasing::EaseInOut: return easeInOutRate(fraction, rate);
  }
  return fraction;
}

float mix(float from, float to, float fraction) { return from + (to - from) * fraction; }

// Rounds to the nearest step, so halfway from 0 to 255 is 127.5 and gives 128. The clamp comes
// before the cast because converting a float outside the byte's range is undefined.
uint8_t mixByte(uint8_t from, uint8_t to, float fraction) {
  const float value = std::round(mix(static_cast<float>(from), static_cast<float>(to), fraction));
  return static_cast<uint8_t>(value < 0.0f ? 0.0f : (value > 255.0f ? 255.0f : value));
}

}  // namespace

LayoutTimeline* LayoutTimeline::create(Node* root) { return createAutoreleased<LayoutTimeline>(root); }

// Fails on a null root, since play() and stop() use root_ without checking it.
bool LayoutTimeline::init(Node* root) {
  root_ = root;
  return root != nullptr;
}

// The order of calls fixes the index that addTrack, setCallbackHandler and setAutoplaySequence
// use. Callback keys are stored in the order given and must be in ascending time, because
// advance() stops at the first one that is still ahead. Their handlers stay empty until
// setCallbackHandler fills them.
void LayoutTimeline::addSequence(const LayoutSequenceSpec& spec) {
  Sequence sequence;
  sequence.name = spec.name;
  sequence.duration = spec.duration;
  for (const LayoutCallbackKeySpec& key : spec.callbacks) sequence.callbacks.push_back({key.time, key.selector, {}});
  sequences_.push_back(std::move(sequence));
}

// An index out of range is ignored. A key left without a handler is passed over during play.
void LayoutTimeline::setCallbackHandler(size_t sequence, size_t key, LayoutCallFuncHandler handler) {
  if (sequence >= sequences_.size() || key >= sequences_[sequence].callbacks.size()) return;
  sequences_[sequence].callbacks[key].handler = std::move(handler);
}

// Converts one property's keys into a track. Nothing is added for a bad sequence index, a null
// node, an empty key list or an unknown property. Keys keep the order given, and applyTrack relies
// on it being ascending in time.
void LayoutTimeline::addTrack(size_t sequence, Node* node, const LayoutTrackSpec& spec, const Size& parentSize) {
  if (sequence >= sequences_.size() || !node || spec.keys.empty()) return;
  Track track;
  track.node = node;
  // Other nodes are retained so that the raw pointer stays valid even if they leave the scene. The
  // root is not, because it owns this player and the two would keep each other alive.
  if (node != root_) track.heldNode = node;
  if (spec.property == "position") {
    track.property = Property::Position;
  } else if (spec.property == "scale") {
    track.property = Property::Scale;
  } else if (spec.property == "rotation") {
    track.property = Property::Rotation;
  } else if (spec.property == "opacity") {
    track.property = Property::Opacity;
  } else if (spec.property == "color") {
    track.property = Property::Color;
  } else if (spec.property == "visible") {
    track.property = Property::Visible;
  } else if (spec.property == "spriteFrame") {
    track.property = Property::SpriteFrame;
    // applyTrack casts this node to Sprite without a check, so other node types must be turned
    // away here.
    if (!dynamic_cast<Sprite*>(node)) {
      IV_LOGW(kTag, "timeline \"%s\": sprite-frame keys on a node that is not a sprite; skipped",
              sequences_[sequence].name.c_str());
      return;
    }
  } else {
    return;
  }
  for (const LayoutKeyframeSpec& spec_key : spec.keys) {
    Key key;
    key.time = spec_key.time;
    key.easing = spec_key.easing;
    key.rate = spec_key.rate;
    const LayoutProperty& value = spec_key.value;
    switch (track.property) {
      // Resolved once, against the parent size passed in: 50 percent of a width of 200 is stored
      // as 100 points, and a later resize of the parent does not change the key.
      case Property::Position: key.vector = resolveLayoutPosition(value.position, parentSize); break;
      case Property::Scale: key.vector = value.point; break;
      case Property::Rotation:
      case Property::Opacity: key.number = value.number; break;
      case Property::Color: key.color = value.color; break;
      case Property::Visible: key.check = value.check; break;
      case Property::SpriteFrame:
        key.frame = resolveLayoutSpriteFrame(value.frame);
        if (!key.frame) {
          IV_LOGW(kTag, "timeline \"%s\": sprite frame \"%s\" is missing; the key keeps the frame shown",
                  sequences_[sequence].name.c_str(), value.frame.frame.c_str());
        }
        break;
    }
    track.keys.push_back(std::move(key));
  }
  sequences_[sequence].tracks.push_back(std::move(track));
}

// With duplicate names the first sequence added is found; -1 means no match.
int LayoutTimeline::findSequence(const std::string& sequenceName) const {
  for (size_t i = 0; i < sequences_.size(); ++i) {
    if (sequences_[i].name == sequenceName) return static_cast<int>(i);
  }
  return -1;
}

const std::string& LayoutTimeline::getRunningSequenceName() const {
  // Static, so the reference returned stays valid after the call.
  static const std::string none;
  return playing_ >= 0 ? sequences_[static_cast<size_t>(playing_)].name : none;
}

float LayoutTimeline::getSequenceDuration(const std::string& sequenceName) const {
  const int index = findSequence(sequenceName);
  return index >= 0 ? sequences_[static_cast<size_t>(index)].duration : 0.0f;
}

std::vector<std::string> LayoutTimeline::getSequenceNames() const {
  std::vector<std::string> names;
  for (const Sequence& sequence : sequences_) names.push_back(sequence.name);
  return names;
}

const std::string& LayoutTimeline::getAutoplaySequenceName() const {
  static const std::string none;
  // setAutoplaySequence stores its index unchecked, so both bounds are tested here.
  return autoplay_ >= 0 && static_cast<size_t>(autoplay_) < sequences_.size()
             ? sequences_[static_cast<size_t>(autoplay_)].name
             : none;
}

float LayoutTimeline::getAutoplayDuration() const {
  return autoplay_ >= 0 && static_cast<size_t>(autoplay_) < sequences_.size()
             ? sequences_[static_cast<size_t>(autoplay_)].duration
             : 0.0f;
}

// An unknown name returns before stop(), so whatever is playing carries on.
bool LayoutTimeline::play(const std::string& sequenceName) {
  const int index = findSequence(sequenceName);
  if (index < 0) {
    IV_LOGW(kTag, "no timeline named \"%s\"", sequenceName.c_str());
    return false;
  }
  // Must come before the new action is run: both actions carry the same tag, and stop() removes by
  // tag.
  stop();
  playing_ = index;
  nextCallback_ = 0;
  const unsigned generation = ++generation_;
  const Sequence& sequence = sequences_[static_cast<size_t>(index)];
  // The state at time 0 shows at once; the action moves it from the next step.
  applyTracks(sequence, 0.0);
  LayoutTimelineAction* action = LayoutTimelineAction::create(this, sequence.duration, generation);
  action->setTag(kActionTag);
  root_->runAction(action);
  return true;
}

void LayoutTimeline::stop() {
  if (playing_ < 0) return;
  playing_ = -1;
  // Changed before the action is removed, so that the actionStopped() call from the action's own
  // stop() finds an old generation and does nothing.
  ++generation_;
  root_->stopActionByTag(kActionTag);
}

// Callback keys at time 0 run on the first call here, not in play(). A long step runs all the keys
// it passed: with keys at 0.2 and 0.5, a step from 0.1 to 0.6 runs both, in that order.
void LayoutTimeline::advance(unsigned generation, double time, bool finished) {
  if (generation != generation_ || playing_ < 0) return;
  const Sequence& sequence = sequences_[static_cast<size_t>(playing_)];
  applyTracks(sequence, time);
  // Callback keys in time order; a handler may play or stop a timeline.
  while (nextCallback_ < sequence.callbacks.size() && sequence.callbacks[nextCallback_].time <= time) {
    // The index moves on before the handler runs, so a key runs once per play.
    const CallbackKey& key = sequence.callbacks[nextCallback_++];
    if (!key.handler) continue;
    // A copy keeps the function alive while it runs, even if the handler replaces the one stored
    // in the key.
    LayoutCallFuncHandler handler = key.handler;
    handler(root_);
    // The handler played or stopped a timeline, so the remaining keys and the completion of this
    // run no longer apply.
    if (generation != generation_) return;
  }
  if (!finished) return;
  const std::string name = sequence.name;
  // The player is marked idle before the completion runs, so that the callback can start the next
  // timeline and its state is not overwritten afterwards.
  playing_ = -1;
  ++generation_;
  if (completion_) {
    // Copied because the callback may set or clear completion_ while it is running.
    CompletionCallback completion = completion_;
    completion(name);
  }
}

// Reached with a current generation only when the action was stopped from elsewhere; stop() and a
// normal end have already changed the number.
void LayoutTimeline::actionStopped(unsigned generation) {
  if (generation != generation_) return;
  playing_ = -1;
  ++generation_;
}

void LayoutTimeline::applyTracks(const Sequence& sequence, double time) const {
  for (const Track& track : sequence.tracks) applyTrack(track, time);
}

// Finds the key at or before the time and blends towards the next. With linear keys of 10 at 1 s
// and 30 at 3 s, time 2 gives a fraction of 0.5 and the value 20.
void LayoutTimeline::applyTrack(const Track& track, double time) {
  const std::vector<Key>& keys = track.keys;
  if (keys.empty() || time < keys.front().time) return;
  // Ends on the last key whose time has been reached, so of several keys at one time the last one
  // counts.
  size_t index = 0;
  while (index + 1 < keys.size() && keys[index + 1].time <= time) ++index;
  const Key& from = keys[index];
  // After the last key both ends are the same key, which holds its value.
  const Key& to = index + 1 < keys.size() ? keys[index + 1] : from;
  float fraction = 0.0f;
  if (&to != &from && to.time > from.time) {
    fraction = eased(static_cast<float>((time - from.time) / (to.time - from.time)), from.easing, from.rate);
  }
  Node* node = track.node;
  switch (track.property) {
    case Property::Position:
      node->setPosition(Vec2(mix(from.vector.x, to.vector.x, fraction), mix(from.vector.y, to.vector.y, fraction)));
      break;
    case Property::Scale:
      node->setScale(mix(from.vector.x, to.vector.x, fraction), mix(from.vector.y, to.vector.y, fraction));
      break;
    case Property::Rotation: node->setRotation(mix(from.number, to.number, fraction)); break;
    case Property::Opacity:
      node->setOpacity(mixByte(static_cast<uint8_t>(from.number), static_cast<uint8_t>(to.number), fraction));
      break;
    case Property::Color:
      node->setColor(Color3B(mixByte(from.color.r, to.color.r, fraction), mixByte(from.color.g, to.color.g, fraction),
                             mixByte(from.color.b, to.color.b, fraction)));
      break;
    // Visibility and sprite frames cannot be blended, so they switch when their key is reached,
    // whatever its easing.
    case Property::Visible: node->setVisible(from.check); break;
    case Property::SpriteFrame:
      if (from.frame) static_cast<Sprite*>(node)->setSpriteFrame(from.frame.get());
      break;
  }
}

}  // namespace engine
