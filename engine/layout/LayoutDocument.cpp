/*
 * Turns a JSON layout into a checked LayoutDocument tree. LayoutDocument::parse runs a
 * LayoutDocumentParser, which checks format and version, reads the timelines and then walks the
 * nodes from the root, reading each value by the kind its name has in the vocabulary tables. Bad
 * JSON, a wrong format or version, or an unusable root fails the whole parse; lesser faults are
 * skipped and kept as warnings. The read helpers return false on a wrong shape or range and may
 * leave their output half written, so callers drop or reset it.
 */
#include "engine/layout/LayoutDocument.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "Layout";
// Coordinates, sizes and times beyond this are faults, not layouts.
constexpr double kMaxMagnitude = 1.0e7;

using Json = rapidjson::Value;

// Ties a property name to the shape its value must have. A name without a row is skipped with a
// warning and never reaches a loader, so a new property needs a row here as well as a handler.
struct Vocabulary {
  const char* name;
  LayoutValueKind kind;
  bool stateSuffix;  // takes "|1".."|3"
};

// Every property a node may carry; the loaders decide which apply to a class.
constexpr Vocabulary kVocabulary[] = {
    // every node
    {"position", LayoutValueKind::Position, false},
    {"contentSize", LayoutValueKind::Size, false},
    {"anchorPoint", LayoutValueKind::Point, false},
    {"ignoreAnchorPoint", LayoutValueKind::Check, false},
    {"scale", LayoutValueKind::Scale, false},
    {"scaleX", LayoutValueKind::Float, false},
    {"scaleY", LayoutValueKind::Float, false},
    {"rotation", LayoutValueKind::Float, false},
    {"skewX", LayoutValueKind::Float, false},
    {"skewY", LayoutValueKind::Float, false},
    {"visible", LayoutValueKind::Check, false},
    {"color", LayoutValueKind::Color, false},
    {"opacity", LayoutValueKind::Opacity, false},
    {"cascadeOpacity", LayoutValueKind::Check, false},
    {"cascadeColor", LayoutValueKind::Check, false},
    // layers and scroll views
    {"touchEnabled", LayoutValueKind::Check, false},
    // sprites and nine-slice sprites
    {"spriteFrame", LayoutValueKind::SpriteFrame, false},
    {"flipX", LayoutValueKind::Check, false},
    {"flipY", LayoutValueKind::Check, false},
    {"blendFunc", LayoutValueKind::Blend, false},
    {"capInsets", LayoutValueKind::Insets, false},
    {"preferedSize", LayoutValueKind::Size, false},
    // labels
    {"string", LayoutValueKind::Text, false},
    {"fontName", LayoutValueKind::Text, false},
    {"fontFile", LayoutValueKind::Text, false},
    {"fontSize", LayoutValueKind::ScaledFloat, false},
    {"fontColor", LayoutValueKind::Color, false},
    {"dimensions", LayoutValueKind::Size, false},
    {"hAlign", LayoutValueKind::Integer, false},
    {"vAlign", LayoutValueKind::Integer, false},
    {"overflow", LayoutValueKind::Integer, false},
    // control buttons
    {"zoomOnTouchDown", LayoutValueKind::Check, false},
    {"labelAnchorPoint", LayoutValueKind::Point, false},
    {"enabled", LayoutValueKind::Check, false},
    {"selected", LayoutValueKind::Check, false},
    {"title", LayoutValueKind::Text, true},
    {"titleTTF", LayoutValueKind::Text, true},
    {"titleTTFSize", LayoutValueKind::ScaledFloat, true},
    {"titleColor", LayoutValueKind::Color, true},
    {"backgroundSpriteFrame", LayoutValueKind::SpriteFrame, true},
    // scroll views
    {"viewSize", LayoutValueKind::Size, false},
    {"direction", LayoutValueKind::Integer, false},
    {"bounce", LayoutValueKind::Check, false},
    {"clipToBounds", LayoutValueKind::Check, false},
};

// A property that timelines may animate. Each row has the same kind as the property of that name
// in kVocabulary, so a key's value is written just like the property itself.
struct TrackVocabulary {
  const char* name;
  LayoutValueKind kind;
};

constexpr TrackVocabulary kTrackVocabulary[] = {
    {"position", LayoutValueKind::Position}, {"scale", LayoutValueKind::Scale},
    {"rotation", LayoutValueKind::Float},    {"opacity", LayoutValueKind::Opacity},
    {"color", LayoutValueKind::Color},       {"visible", LayoutValueKind::Check},
    {"spriteFrame", LayoutValueKind::SpriteFrame},
};

// A word that a layout may write in place of a number; readInteger accepts both.
struct EnumName {
  const char* name;
  int value;
};

// The numbers must follow the declaration order of TextHAlignment, TextVAlignment and
// Label::Overflow, because LabelLoader casts them straight to those enums. "bottom" is 2, the
// position of TextVAlignment::Bottom.
constexpr EnumName kHAlignNames[] = {{"left", 0}, {"center", 1}, {"right", 2}};
constexpr EnumName kVAlignNames[] = {{"top", 0}, {"center", 1}, {"bottom", 2}};
constexpr EnumName kOverflowNames[] = {{"none", 0}, {"clamp", 1}, {"shrink", 2}, {"resizeHeight", 3}};
// These begin at -1, so "none" stays distinct from "horizontal", which is 0.
constexpr EnumName kDirectionNames[] = {{"none", -1}, {"horizontal", 0}, {"vertical", 1}, {"both", 2}};

// Matches the whole word, case included, and leaves the value untouched when nothing matches.
template <size_t N>
bool lookupEnum(const EnumName (&names)[N], const char* text, int* value) {
  for (const EnumName& entry : names) {
    if (std::strcmp(entry.name, text) == 0) {
      *value = entry.value;
      return true;
    }
  }
  return false;
}

// Expects the name without its state suffix: "title" is found, "title|1" is not. Null means the
// property is unknown.
const Vocabulary* findVocabulary(const std::string& baseName) {
  for (const Vocabulary& entry : kVocabulary) {
    if (baseName == entry.name) return &entry;
  }
  return nullptr;
}

const TrackVocabulary* findTrackVocabulary(const char* name) {
  for (const TrackVocabulary& entry : kTrackVocabulary) {
    if (std::strcmp(entry.name, name) == 0) return &entry;
  }
  return nullptr;
}

// The limit is tested on the double, before it is narrowed: 1.0e7 itself passes and anything
// larger is refused. On failure the output keeps its value.
bool readFloat(const Json& value, float* out) {
  if (!value.IsNumber()) return false;
  const double number = value.GetDouble();
  if (!std::isfinite(number) || std::fabs(number) > kMaxMagnitude) return false;
  *out = static_cast<float>(number);
  return true;
}

// Takes only numbers written as integers that fit an int; 3.0 is refused, because rapidjson holds
// it as a double.
bool readInt(const Json& value, int* out) {
  if (!value.IsInt()) return false;
  *out = value.GetInt();
  return true;
}

bool readByte(const Json& value, uint8_t* out) {
  int number = 0;
  // The range is tested before the cast, which would turn 256 into 0.
  if (!readInt(value, &number) || number < 0 || number > 255) return false;
  *out = static_cast<uint8_t>(number);
  return true;
}

// A pair written as [a, b] or {"<first>": a, "<second>": b}.
bool readPair(const Json& value, const char* first, const char* second, float* a, float* b) {
  // An array needs exactly two entries. The object form ignores other keys, which lets positions
  // and sizes carry their units beside the numbers. The first value may already be written when
  // the second one fails.
  if (value.IsArray()) {
    return value.Size() == 2 && readFloat(value[0], a) && readFloat(value[1], b);
  }
  if (value.IsObject()) {
    const auto firstMember = value.FindMember(first);
    const auto secondMember = value.FindMember(second);
    return firstMember != value.MemberEnd() && secondMember != value.MemberEnd() &&
           readFloat(firstMember->value, a) && readFloat(secondMember->value, b);
  }
  return false;
}

// A missing key is a success and gives the fallback; only a value that is not "pt" or "%" fails.
bool readUnit(const Json& object, const char* key, LayoutUnit fallback, LayoutUnit* out) {
  *out = fallback;
  const auto member = object.FindMember(key);
  if (member == object.MemberEnd()) return true;
  if (!member->value.IsString()) return false;
  const char* text = member->value.GetString();
  if (std::strcmp(text, "pt") == 0) {
    *out = LayoutUnit::Points;
  } else if (std::strcmp(text, "%") == 0) {
    *out = LayoutUnit::Percent;
  } else {
    return false;
  }
  return true;
}

bool readPosition(const Json& value, LayoutPosition* out) {
  *out = LayoutPosition();
  if (!readPair(value, "x", "y", &out->value.x, &out->value.y)) return false;
  // The array form has no place for units or a corner, so it keeps the defaults of LayoutPosition.
  if (!value.IsObject()) return true;
  LayoutUnit unit = LayoutUnit::Points;
  if (!readUnit(value, "unit", LayoutUnit::Points, &unit)) return false;
  // The common unit serves as the fallback for each axis: {"x": 50, "y": 10, "unit": "%", "yUnit":
  // "pt"} places x in percent and y in points.
  if (!readUnit(value, "xUnit", unit, &out->xUnit) || !readUnit(value, "yUnit", unit, &out->yUnit)) return false;
  const auto corner = value.FindMember("corner");
  if (corner == value.MemberEnd()) return true;
  // A corner that is present must be one of the four codes; a misspelt one refuses the whole
  // position instead of falling back to a default corner.
  if (!corner->value.IsString()) return false;
  const char* text = corner->value.GetString();
  if (std::strcmp(text, "bl") == 0) {
    out->corner = LayoutCorner::BottomLeft;
  } else if (std::strcmp(text, "br") == 0) {
    out->corner = LayoutCorner::BottomRight;
  } else if (std::strcmp(text, "tl") == 0) {
    out->corner = LayoutCorner::TopLeft;
  } else if (std::strcmp(text, "tr") == 0) {
    out->corner = LayoutCorner::TopRight;
  } else {
    return false;
  }
  return true;
}

bool readSize(const Json& value, LayoutSize* out) {
  *out = LayoutSize();
  if (!readPair(value, "w", "h", &out->width, &out->height)) return false;
  // Zero is allowed and negative sizes are not. The test does not depend on the unit, so a
  // percentage above 100 passes.
  if (out->width < 0.0f || out->height < 0.0f) return false;
  if (!value.IsObject()) return true;
  LayoutUnit unit = LayoutUnit::Points;
  // Units work as for positions: "unit" covers both sides unless "wUnit" or "hUnit" names its own.
  if (!readUnit(value, "unit", LayoutUnit::Points, &unit)) return false;
  return readUnit(value, "wUnit", unit, &out->widthUnit) && readUnit(value, "hUnit", unit, &out->heightUnit);
}

// Returns -1 for anything but a hex digit, which callers must test before they combine digits.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool readColor(const Json& value, Color3B* out) {
  // The array form holds red, green and blue as integers from 0 to 255.
  if (value.IsArray()) {
    return value.Size() == 3 && readByte(value[0], &out->r) && readByte(value[1], &out->g) &&
           readByte(value[2], &out->b);
  }
  // The length is tested first, so the seven characters read here and below exist.
  if (!value.IsString() || value.GetStringLength() != 7 || value.GetString()[0] != '#') return false;
  const char* text = value.GetString();
  uint8_t bytes[3];
  for (int i = 0; i < 3; ++i) {
    // Two digits make a channel: "#FF8000" gives 255, 128 and 0.
    const int high = hexDigit(text[1 + 2 * i]);
    const int low = hexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
  *out = Color3B(bytes[0], bytes[1], bytes[2]);
  return true;
}

// A missing key is a success and leaves the output alone, so the caller's initial value stands.
// Copying by length keeps text after an embedded zero character.
bool readOptionalString(const Json& object, const char* key, std::string* out) {
  const auto member = object.FindMember(key);
  if (member == object.MemberEnd()) return true;
  if (!member->value.IsString()) return false;
  out->assign(member->value.GetString(), member->value.GetStringLength());
  return true;
}

bool readFrame(const Json& value, LayoutFrameRef* out) {
  *out = LayoutFrameRef();
  // A bare string is the short form for a frame name without a sheet; an empty one is refused.
  if (value.IsString()) {
    out->frame.assign(value.GetString(), value.GetStringLength());
    return !out->frame.empty();
  }
  if (!value.IsObject()) return false;
  // Missing keys stay empty, so a sheet on its own fails the test below, as does naming both a
  // frame and a file.
  if (!readOptionalString(value, "sheet", &out->sheet) || !readOptionalString(value, "frame", &out->frame) ||
      !readOptionalString(value, "file", &out->file)) {
    return false;
  }
  // Exactly one of a frame or a picture file.
  return out->frame.empty() != out->file.empty();
}

// The array order is left, top, right, bottom, and the object form needs all four keys. Negative
// insets are refused in both forms.
bool readInsets(const Json& value, LayoutInsets* out) {
  if (value.IsArray()) {
    if (value.Size() != 4) return false;
    if (!readFloat(value[0], &out->left) || !readFloat(value[1], &out->top) || !readFloat(value[2], &out->right) ||
        !readFloat(value[3], &out->bottom)) {
      return false;
    }
  } else if (value.IsObject()) {
    const char* keys[] = {"left", "top", "right", "bottom"};
    // The targets stand in the same order as the keys; the loop pairs them by index.
    float* targets[] = {&out->left, &out->top, &out->right, &out->bottom};
    for (int i = 0; i < 4; ++i) {
      const auto member = value.FindMember(keys[i]);
      if (member == value.MemberEnd() || !readFloat(member->value, targets[i])) return false;
    }
  } else {
    return false;
  }
  return out->left >= 0.0f && out->top >= 0.0f && out->right >= 0.0f && out->bottom >= 0.0f;
}

bool readBlend(const Json& value, BlendFunc* out) {
  int source = 0;
  int destination = 0;
  if (value.IsArray()) {
    if (value.Size() != 2 || !readInt(value[0], &source) || !readInt(value[1], &destination)) return false;
  } else if (value.IsObject()) {
    const auto src = value.FindMember("src");
    const auto dst = value.FindMember("dst");
    if (src == value.MemberEnd() || dst == value.MemberEnd() || !readInt(src->value, &source) ||
        !readInt(dst->value, &destination)) {
      return false;
    }
  } else {
    return false;
  }
  // Tested before the conversion to unsigned, which would turn -1 into a huge factor. Only the
  // sign is checked here.
  if (source < 0 || destination < 0) return false;
  out->source = static_cast<unsigned>(source);
  out->destination = static_cast<unsigned>(destination);
  return true;
}

// A plain number is accepted for any integer property without a range check; LabelLoader checks
// the range of alignments and overflow when it applies them. Words are accepted only for the four
// properties named below.
bool readInteger(const std::string& baseName, const Json& value, int* out) {
  if (value.IsInt()) {
    *out = value.GetInt();
    return true;
  }
  if (!value.IsString()) return false;
  const char* text = value.GetString();
  if (baseName == "hAlign") return lookupEnum(kHAlignNames, text, out);
  if (baseName == "vAlign") return lookupEnum(kVAlignNames, text, out);
  if (baseName == "overflow") return lookupEnum(kOverflowNames, text, out);
  if (baseName == "direction") return lookupEnum(kDirectionNames, text, out);
  return false;
}

// Reads a value of the given kind; false when it has the wrong shape or range.
bool readValue(LayoutValueKind kind, const std::string& baseName, const Json& value, LayoutProperty* out) {
  // The kind tells which field of the property holds the value; the other fields keep their
  // defaults.
  out->kind = kind;
  switch (kind) {
    case LayoutValueKind::Check:
      if (!value.IsBool()) return false;
      out->check = value.GetBool();
      return true;
    case LayoutValueKind::Integer:
      return readInteger(baseName, value, &out->integer);
    case LayoutValueKind::Float:
    case LayoutValueKind::ScaledFloat:
      return readFloat(value, &out->number);
    case LayoutValueKind::Opacity:
      // Opacity is read as a float, so 127.5 is allowed; both 0 and 255 are within the range.
      return readFloat(value, &out->number) && out->number >= 0.0f && out->number <= 255.0f;
    case LayoutValueKind::Text:
      if (!value.IsString()) return false;
      out->text.assign(value.GetString(), value.GetStringLength());
      return true;
    case LayoutValueKind::Point:
      return readPair(value, "x", "y", &out->point.x, &out->point.y);
    case LayoutValueKind::Scale:
      // A single number scales both axes: 1.5 becomes (1.5, 1.5).
      if (value.IsNumber()) {
        if (!readFloat(value, &out->point.x)) return false;
        out->point.y = out->point.x;
        return true;
      }
      return readPair(value, "x", "y", &out->point.x, &out->point.y);
    case LayoutValueKind::Position:
      return readPosition(value, &out->position);
    case LayoutValueKind::Size:
      return readSize(value, &out->size);
    case LayoutValueKind::Color:
      return readColor(value, &out->color);
    case LayoutValueKind::SpriteFrame:
      return readFrame(value, &out->frame);
    case LayoutValueKind::Insets:
      return readInsets(value, &out->insets);
    case LayoutValueKind::Blend:
      return readBlend(value, &out->blend);
  }
  // Reached only by a kind without a case above. The switch has no default, so compilers can warn
  // when a new kind is left out.
  return false;
}

// The root is the target unless "owner" is written; any other word is an error, not a silent root.
bool readTarget(const Json& object, LayoutTarget* out) {
  *out = LayoutTarget::Root;
  const auto member = object.FindMember("target");
  if (member == object.MemberEnd()) return true;
  if (!member->value.IsString()) return false;
  if (std::strcmp(member->value.GetString(), "root") == 0) return true;
  if (std::strcmp(member->value.GetString(), "owner") == 0) {
    *out = LayoutTarget::Owner;
    return true;
  }
  return false;
}

// Both keys are optional, and a missing one leaves the default of LayoutKeyframeSpec. An unknown
// easing fails the whole key.
bool readEasing(const Json& key, LayoutKeyframeSpec* out) {
  const auto easing = key.FindMember("easing");
  if (easing != key.MemberEnd()) {
    if (!easing->value.IsString()) return false;
    const char* text = easing->value.GetString();
    if (std::strcmp(text, "linear") == 0) {
      out->easing = LayoutEasing::Linear;
    } else if (std::strcmp(text, "instant") == 0) {
      out->easing = LayoutEasing::Instant;
    } else if (std::strcmp(text, "easeIn") == 0) {
      out->easing = LayoutEasing::EaseIn;
    } else if (std::strcmp(text, "easeOut") == 0) {
      out->easing = LayoutEasing::EaseOut;
    } else if (std::strcmp(text, "easeInOut") == 0) {
      out->easing = LayoutEasing::EaseInOut;
    } else {
      return false;
    }
  }
  const auto rate = key.FindMember("rate");
  if (rate != key.MemberEnd()) {
    // The rate must be above 0 and at most 100, and it is checked whatever the easing is.
    if (!readFloat(rate->value, &out->rate) || out->rate <= 0.0f || out->rate > 100.0f) return false;
  }
  return true;
}

}  // namespace

// Fills one LayoutDocument while reading its JSON. Use a new parser for each text: the node count
// and the timelines found so far are not reset between calls.
class LayoutDocumentParser {
 public:
  LayoutDocumentParser(LayoutDocument& document, const std::string& label) : document_(document), label_(label) {}

  // A failure can leave the document partly filled, so the caller must discard it when this
  // returns false.
  bool parse(const std::string& text, std::string* error) {
    // Owns the values read below and ends with this call; strings that outlive it are copied into
    // the specs.
    rapidjson::Document json;
    // Texts must be valid UTF-8 before they reach labels.
    JsonReadOptions options;
    options.validateUtf8 = true;
    std::string reason;
    if (!JsonReader::parse(text, json, &reason, options)) return fail(error, "not a JSON document: " + reason);
    if (!json.IsObject()) return fail(error, "the document is not a JSON object");
    const auto format = json.FindMember("format");
    if (format == json.MemberEnd() || !format->value.IsString() ||
        std::strcmp(format->value.GetString(), LayoutDocument::kFormat) != 0) {
      return fail(error, std::string("the format is not \"") + LayoutDocument::kFormat + "\"");
    }
    // The version must be an integer equal to kVersion; "1" as a string is refused, and so are
    // older and newer numbers.
    const auto version = json.FindMember("version");
    if (version == json.MemberEnd() || !version->value.IsInt() ||
        version->value.GetInt() != LayoutDocument::kVersion) {
      return fail(error, "unsupported version (expected 1)");
    }
    // Sequences first: the nodes' tracks refer to them by name.
    const auto sequences = json.FindMember("sequences");
    if (sequences != json.MemberEnd()) readSequences(sequences->value);
    const auto root = json.FindMember("root");
    if (root == json.MemberEnd()) return fail(error, "the document has no root node");
    // The root counts as depth 1. Only here does an unusable node end the parse; elsewhere it is
    // left out of its parent.
    if (!readNode(root->value, "root", 1, &document_.root_)) return fail(error, "the root node is unusable");
    document_.nodeCount_ = nodeCount_;
    return true;
  }

 private:
  // Returns false so that a caller can report and leave in one statement. The error pointer may be
  // null.
  bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
  }

  // Records a fault that does not stop the parse. The stored line holds the path but not the
  // label, for example "root.props.foo: unknown property; skipped"; the log adds the label in
  // front.
  void warn(const std::string& path, const std::string& message) {
    std::string line = path + ": " + message;
    IV_LOGW(kTag, "%s: %s", label_.c_str(), line.c_str());
    document_.warnings_.push_back(std::move(line));
  }

  // Stores the usable timelines in document order. A skipped entry takes no index, so an index
  // counts stored timelines and not entries of the array.
  void readSequences(const Json& value) {
    if (!value.IsArray()) {
      warn("sequences", "not an array; no timelines");
      return;
    }
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
      const std::string path = "sequences[" + std::to_string(i) + "]";
      const Json& entry = value[i];
      LayoutSequenceSpec sequence;
      // For an entry that is not an object the iterator is only a placeholder; the test below
      // checks the type first and never compares it.
      const auto name = entry.IsObject() ? entry.FindMember("name") : Json::ConstMemberIterator();
      if (!entry.IsObject() || name == entry.MemberEnd() || !name->value.IsString() ||
          name->value.GetStringLength() == 0) {
        warn(path, "a timeline needs an object with a name; skipped");
        continue;
      }
      sequence.name = name->value.GetString();
      // Tracks find their timeline by name, so names must be unique and the first stored one wins.
      // One skipped for a bad duration does not reserve its name.
      if (findSequence(sequence.name) >= 0) {
        warn(path, "a second timeline named \"" + sequence.name + "\"; skipped");
        continue;
      }
      const auto duration = entry.FindMember("duration");
      // A duration of 0 is allowed; then only keys at time 0 fit in the timeline.
      if (duration == entry.MemberEnd() || !readFloat(duration->value, &sequence.duration) ||
          sequence.duration < 0.0f) {
        warn(path, "the duration must be a number of seconds >= 0; skipped");
        continue;
      }
      const auto autoplay = entry.FindMember("autoplay");
      if (autoplay != entry.MemberEnd()) {
        if (!autoplay->value.IsBool()) {
          warn(path + ".autoplay", "not true or false; ignored");
        } else if (autoplay->value.GetBool()) {
          // At most one timeline starts by itself: the first one stored with autoplay set. Later
          // ones are kept but lose the flag.
          if (document_.autoplay_ >= 0) {
            warn(path + ".autoplay", "another timeline already plays automatically; ignored");
          } else {
            sequence.autoplay = true;
          }
        }
      }
      const auto callbacks = entry.FindMember("callbacks");
      // Callback times are checked against the duration, so this must follow the reading of the
      // duration.
      if (callbacks != entry.MemberEnd()) readCallbacks(callbacks->value, path + ".callbacks", &sequence);
      // The size before the push is the index this timeline is about to get. With two timelines
      // stored, this one becomes index 2.
      if (sequence.autoplay) document_.autoplay_ = static_cast<int>(document_.sequences_.size());
      document_.sequences_.push_back(std::move(sequence));
    }
  }

  void readCallbacks(const Json& value, const std::string& path, LayoutSequenceSpec* sequence) {
    if (!value.IsArray()) {
      warn(path, "not an array; no callback keys");
      return;
    }
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
      const Json& entry = value[i];
      const std::string keyPath = path + "[" + std::to_string(i) + "]";
      LayoutCallbackKeySpec key;
      if (!entry.IsObject()) {
        warn(keyPath, "not an object; skipped");
        continue;
      }
      const auto time = entry.FindMember("time");
      const auto selector = entry.FindMember("selector");
      // Both ends count as inside: in a timeline of 2 seconds, keys at 0 and 2 are kept and one at
      // 2.1 is skipped.
      if (time == entry.MemberEnd() || !readFloat(time->value, &key.time) || key.time < 0.0f ||
          key.time > sequence->duration) {
        warn(keyPath, "the time must lie within the timeline; skipped");
        continue;
      }
      if (selector == entry.MemberEnd() || !selector->value.IsString() || selector->value.GetStringLength() == 0) {
        warn(keyPath, "no selector name; skipped");
        continue;
      }
      if (!readTarget(entry, &key.target)) {
        warn(keyPath, "the target must be \"root\" or \"owner\"; skipped");
        continue;
      }
      key.selector = selector->value.GetString();
      sequence->callbacks.push_back(std::move(key));
    }
    // Callbacks end up in time order whatever order the layout lists them in. The sort is stable,
    // so callbacks at the same time keep the order of the document.
    std::stable_sort(sequence->callbacks.begin(), sequence->callbacks.end(),
                     [](const LayoutCallbackKeySpec& a, const LayoutCallbackKeySpec& b) { return a.time < b.time; });
  }

  // Returns the index that autoplay and the tracks store, or -1. Stored timelines must therefore
  // not be reordered or removed.
  int findSequence(const std::string& name) const {
    for (size_t i = 0; i < document_.sequences_.size(); ++i) {
      if (document_.sequences_[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  // Reads a node and, by recursion, its children. False means the node itself is unusable and is
  // dropped with everything below it; a fault in a single field only gives a warning and leaves
  // that field at its default.
  bool readNode(const Json& value, const std::string& path, int depth, LayoutNodeSpec* node) {
    // Tested before anything is read, which bounds the recursion for deeply nested input.
    if (depth > LayoutDocument::kMaxDepth) {
      warn(path, "nested deeper than " + std::to_string(LayoutDocument::kMaxDepth) + " levels; skipped");
      return false;
    }
    // The limit covers the whole document, not one parent. Nodes are counted depth first, so once
    // it is reached the nodes later in the document are the ones left out.
    if (nodeCount_ >= LayoutDocument::kMaxNodes) {
      warn(path, "more than " + std::to_string(LayoutDocument::kMaxNodes) + " nodes; skipped");
      return false;
    }
    if (!value.IsObject()) {
      warn(path, "a node must be an object; skipped");
      return false;
    }
    const auto className = value.FindMember("class");
    if (className == value.MemberEnd() || !className->value.IsString() ||
        className->value.GetStringLength() == 0) {
      warn(path, "a node needs a class name; skipped");
      return false;
    }
    // Counted once the node is accepted and before its children, so a parent takes its place ahead
    // of them.
    ++nodeCount_;
    node->className = className->value.GetString();
    for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
      const std::string key(member->name.GetString(), member->name.GetStringLength());
      const Json& field = member->value;
      const std::string fieldPath = path + "." + key;
      if (key == "class") {
        continue;
      } else if (key == "tag") {
        if (!readInt(field, &node->tag)) warn(fieldPath, "the tag must be an integer; ignored");
      } else if (key == "z") {
        if (!readInt(field, &node->zOrder)) warn(fieldPath, "the z-order must be an integer; ignored");
      } else if (key == "name") {
        if (field.IsString()) {
          node->name = field.GetString();
        } else {
          warn(fieldPath, "the name must be a string; ignored");
        }
      } else if (key == "member") {
        readMember(field, fieldPath, &node->member);
      } else if (key == "props") {
        readProperties(field, fieldPath, node);
      } else if (key == "controls") {
        readControls(field, fieldPath, node);
      } else if (key == "menuSelector") {
        // Menu selectors take no event mask. The reset clears whatever a failed read has left.
        if (!readSelector(field, false, &node->menuSelector)) {
          node->menuSelector = LayoutSelectorSpec();
          warn(fieldPath, "needs a selector name and a target \"root\" or \"owner\"; ignored");
        }
      } else if (key == "animations") {
        readAnimations(field, fieldPath, node);
      } else if (key == "children") {
        if (!field.IsArray()) {
          warn(fieldPath, "not an array; no children");
          continue;
        }
        for (rapidjson::SizeType i = 0; i < field.Size(); ++i) {
          LayoutNodeSpec child;
          // A child that fails is left out and its siblings are still read. The path keeps the
          // index of the array, as in "root.children[2]", even when earlier children were skipped.
          if (readNode(field[i], fieldPath + "[" + std::to_string(i) + "]", depth + 1, &child)) {
            node->children.push_back(std::move(child));
          }
        }
      } else {
        warn(fieldPath, "unknown node field; skipped");
      }
    }
    return true;
  }

  void readMember(const Json& field, const std::string& path, LayoutMemberSpec* member) {
    // "member": "m_name" binds to the root; the object form may name the owner.
    if (field.IsString() && field.GetStringLength() > 0) {
      member->name = field.GetString();
      return;
    }
    const auto name = field.IsObject() ? field.FindMember("name") : Json::ConstMemberIterator();
    if (!field.IsObject() || name == field.MemberEnd() || !name->value.IsString() ||
        name->value.GetStringLength() == 0 || !readTarget(field, &member->target)) {
      *member = LayoutMemberSpec();
      warn(path, "needs a name and a target \"root\" or \"owner\"; no member bound");
      return;
    }
    member->name = name->value.GetString();
  }

  // Reads a selector name with its target, which is the root when none is given. With `withEvents`
  // the mask is required and must be above 0. On failure the output may be partly set.
  bool readSelector(const Json& field, bool withEvents, LayoutSelectorSpec* out) {
    if (!field.IsObject()) return false;
    const auto selector = field.FindMember("selector");
    if (selector == field.MemberEnd() || !selector->value.IsString() || selector->value.GetStringLength() == 0) {
      return false;
    }
    if (!readTarget(field, &out->target)) return false;
    out->selector = selector->value.GetString();
    if (!withEvents) return true;
    const auto events = field.FindMember("events");
    return events != field.MemberEnd() && readInt(events->value, &out->events) && out->events > 0;
  }

  void readControls(const Json& field, const std::string& path, LayoutNodeSpec* node) {
    if (!field.IsArray()) {
      warn(path, "not an array; no control selectors");
      return;
    }
    for (rapidjson::SizeType i = 0; i < field.Size(); ++i) {
      // A fresh spec for each entry, so nothing from a refused one carries over to the next.
      LayoutSelectorSpec control;
      if (!readSelector(field[i], true, &control)) {
        warn(path + "[" + std::to_string(i) + "]",
             "needs a selector name, a target \"root\" or \"owner\" and an event mask > 0; skipped");
        continue;
      }
      node->controls.push_back(std::move(control));
    }
  }

  // Checks each property against the vocabulary and keeps the usable ones. Whether the property
  // suits the node's class is not checked here.
  void readProperties(const Json& field, const std::string& path, LayoutNodeSpec* node) {
    if (!field.IsObject()) {
      warn(path, "not an object; no properties");
      return;
    }
    for (auto member = field.MemberBegin(); member != field.MemberEnd(); ++member) {
      const std::string name(member->name.GetString(), member->name.GetStringLength());
      const std::string propertyPath = path + "." + name;
      const std::string baseName = layoutPropertyBaseName(name);
      const Vocabulary* entry = findVocabulary(baseName);
      if (!entry) {
        warn(propertyPath, "unknown property; skipped");
        continue;
      }
      // The base name is shorter only when a suffix was cut off: "title|2" has seven characters
      // and "title" five.
      const bool suffixed = baseName.size() != name.size();
      // Refuses a plain "title", which needs a state, and "position|1", which takes none. A suffix
      // that gives state 0 is refused as well.
      if (suffixed != entry->stateSuffix || (suffixed && layoutPropertyState(name) == 0)) {
        warn(propertyPath, entry->stateSuffix ? "needs a state suffix |1, |2 or |3; skipped"
                                              : "takes no state suffix; skipped");
        continue;
      }
      LayoutProperty property;
      // The full name is kept, suffix included, because ControlButtonLoader works out the state
      // from it.
      property.name = name;
      if (!readValue(entry->kind, baseName, member->value, &property)) {
        warn(propertyPath, "value of the wrong type or out of range; skipped");
        continue;
      }
      node->properties.push_back(std::move(property));
    }
    // The picture goes first: it sets a sprite's size, which later sizes and
    // insets then refer to or replace.
    std::stable_partition(node->properties.begin(), node->properties.end(),
                          [](const LayoutProperty& property) { return property.name == "spriteFrame"; });
  }

  // The layout nests timeline name, property name and an array of keys. Each pair of timeline and
  // property becomes one track on the node.
  void readAnimations(const Json& field, const std::string& path, LayoutNodeSpec* node) {
    if (!field.IsObject()) {
      warn(path, "not an object; no animations");
      return;
    }
    for (auto sequenceMember = field.MemberBegin(); sequenceMember != field.MemberEnd(); ++sequenceMember) {
      const std::string sequenceName(sequenceMember->name.GetString(), sequenceMember->name.GetStringLength());
      const std::string sequencePath = path + "." + sequenceName;
      // Works only because the timelines were read before the nodes; otherwise each name would be
      // unknown here.
      const int sequence = findSequence(sequenceName);
      if (sequence < 0) {
        warn(sequencePath, "no timeline of that name; skipped");
        continue;
      }
      const Json& tracks = sequenceMember->value;
      if (!tracks.IsObject()) {
        warn(sequencePath, "not an object of tracks; skipped");
        continue;
      }
      for (auto trackMember = tracks.MemberBegin(); trackMember != tracks.MemberEnd(); ++trackMember) {
        const std::string trackPath = sequencePath + "." + trackMember->name.GetString();
        const TrackVocabulary* entry = findTrackVocabulary(trackMember->name.GetString());
        if (!entry) {
          warn(trackPath, "this property cannot be animated; skipped");
          continue;
        }
        LayoutTrackSpec track;
        track.sequence = static_cast<size_t>(sequence);
        track.property = entry->name;
        // The kind comes from the table and the duration from the timeline; together they decide
        // which keys are kept.
        readKeys(trackMember->value, trackPath, entry->kind, document_.sequences_[sequence].duration, &track);
        // A track whose keys were all refused is dropped, so a stored track has at least one key.
        if (!track.keys.empty()) node->tracks.push_back(std::move(track));
      }
    }
  }

  // Appends the usable keys to the track and sorts them. A bad key is skipped alone and the others
  // remain.
  void readKeys(const Json& value, const std::string& path, LayoutValueKind kind, float duration,
                LayoutTrackSpec* track) {
    if (!value.IsArray()) {
      warn(path, "not an array of keys; skipped");
      return;
    }
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
      const Json& entry = value[i];
      const std::string keyPath = path + "[" + std::to_string(i) + "]";
      LayoutKeyframeSpec key;
      const auto time = entry.IsObject() ? entry.FindMember("time") : Json::ConstMemberIterator();
      if (!entry.IsObject() || time == entry.MemberEnd() || !readFloat(time->value, &key.time) ||
          key.time < 0.0f || key.time > duration) {
        warn(keyPath, "a key needs a time within the timeline; skipped");
        continue;
      }
      const auto keyValue = entry.FindMember("value");
      // The key's value is a full property with its name, in the same form as an entry in the
      // node's properties.
      key.value.name = track->property;
      // The name matters to readValue only for integer kinds, and no animated property has one.
      if (keyValue == entry.MemberEnd() || !readValue(kind, track->property, keyValue->value, &key.value)) {
        warn(keyPath, "value missing, of the wrong type or out of range; skipped");
        continue;
      }
      if (!readEasing(entry, &key)) {
        warn(keyPath, "unknown easing or rate; skipped");
        continue;
      }
      track->keys.push_back(std::move(key));
    }
    // Puts the keys in time order; keys at the same time keep the order of the document.
    std::stable_sort(track->keys.begin(), track->keys.end(),
                     [](const LayoutKeyframeSpec& a, const LayoutKeyframeSpec& b) { return a.time < b.time; });
  }

  // Both references are borrowed: the document and the label must outlive the parser.
  LayoutDocument& document_;
  const std::string& label_;
  // Nodes accepted so far, in all branches together; the document receives the total only when the
  // parse succeeds.
  size_t nodeCount_ = 0;
};

// Returns null on failure, after logging the reason and copying it to `error` if that is given. On
// success `error` is left untouched and lesser faults are found in the document's warnings.
std::shared_ptr<const LayoutDocument> LayoutDocument::parse(const std::string& text, const std::string& label,
                                                            std::string* error) {
  // Writable only while the parser fills it; callers receive it as const and can share it.
  auto document = std::make_shared<LayoutDocument>();
  LayoutDocumentParser parser(*document, label);
  // A local string, so the reason can be logged even when the caller passes no error pointer.
  std::string reason;
  if (!parser.parse(text, &reason)) {
    IV_LOGE(kTag, "%s: cannot read the layout: %s", label.c_str(), reason.c_str());
    if (error) *error = reason;
    return nullptr;
  }
  return document;
}

}  // namespace engine
