#include "Common/component/EfRichTextMarkup.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <map>

#include "foundation/Utf8Utils.h"

namespace {

// How a byte of the working text may be read.
enum ByteKind : uint8_t {
  kMarkup = 0,   // may belong to a token
  kEscape = 1,   // an escape byte: no character, no token
  kLiteral = 2,  // the byte after an escape byte: a plain character
};

// The markup without its picture tokens, with the kind of every byte.
struct WorkingText {
  std::string bytes;
  std::vector<uint8_t> kinds;

  bool isMarkup(size_t at, char byte) const { return bytes[at] == byte && kinds[at] == kMarkup; }
  bool isMarkupDigit(size_t at) const {
    return kinds[at] == kMarkup && bytes[at] >= '0' && bytes[at] <= '9';
  }
  // The token's bytes stand at `at`, all readable as markup, before `end`.
  bool matchesAt(size_t at, const char* token, size_t length, size_t end) const {
    if (at + length > end) return false;
    for (size_t k = 0; k < length; ++k) {
      if (!isMarkup(at + k, token[k])) return false;
    }
    return true;
  }
};

// The decimal number of the digits in [from, to); false when there are none
// or it does not fit a 32-bit signed number.
bool readNumber(const std::string& bytes, size_t from, size_t to, int32_t& number) {
  if (from >= to) return false;
  int64_t value = 0;
  for (size_t at = from; at < to; ++at) {
    value = value * 10 + (bytes[at] - '0');
    if (value > std::numeric_limits<int32_t>::max()) return false;
  }
  number = static_cast<int32_t>(value);
  return true;
}

constexpr char kImageOpener[] = "#img=";
constexpr size_t kImageOpenerLength = sizeof kImageOpener - 1;

// Classifies the bytes (escape pairs) and takes every picture token out, as
// repeated leftmost removal would: the output never holds a whole token, so
// a token can only end at the byte just appended, and one that forms across
// the gap of a removed one is removed in its turn. `digits[k]` counts the
// markup digits ending at output byte k, so each test is a few steps.
void takePictures(const std::string& markup, WorkingText& text, std::vector<EfRichTextMarkup::Picture>& pictures) {
  text.bytes.clear();
  text.kinds.clear();
  text.bytes.reserve(markup.size());
  text.kinds.reserve(markup.size());
  std::vector<uint32_t> digits;
  digits.reserve(markup.size());
  bool escaped = false;
  for (const char byte : markup) {
    uint8_t kind = kMarkup;
    if (escaped) {
      kind = kLiteral;
      escaped = false;
    } else if (byte == EfRichTextMarkup::kEscapeByte) {
      kind = kEscape;
      escaped = true;
    }
    const bool digit = kind == kMarkup && byte >= '0' && byte <= '9';
    digits.push_back(digit ? (digits.empty() ? 0u : digits.back()) + 1u : 0u);
    text.bytes.push_back(byte);
    text.kinds.push_back(kind);
    if (kind != kMarkup || byte != '#') continue;
    const size_t close = text.bytes.size() - 1;
    const size_t count = close > 0 ? digits[close - 1] : 0;
    if (count == 0 || close < count + kImageOpenerLength) continue;
    const size_t start = close - count - kImageOpenerLength;
    if (!text.matchesAt(start, kImageOpener, kImageOpenerLength, close)) continue;
    EfRichTextMarkup::Picture picture;
    picture.start = static_cast<int32_t>(start);
    if (!readNumber(text.bytes, start + kImageOpenerLength, close, picture.imageId)) picture.imageId = -1;
    pictures.push_back(picture);
    text.bytes.resize(start);
    text.kinds.resize(start);
    digits.resize(start);
  }
}

// The masked spans of a pass: a span is masked when its run has been taken.
// Runs nest, so the spans are kept as disjoint outermost spans.
class Masks {
 public:
  // Some byte of [from, to) is masked.
  bool touches(size_t from, size_t to) const {
    if (from >= to) return false;
    auto after = spans_.lower_bound(to);
    if (after == spans_.begin()) return false;
    --after;
    return after->second > from;
  }

  void add(size_t from, size_t to) {
    auto at = spans_.lower_bound(from);
    if (at != spans_.begin()) {
      auto before = std::prev(at);
      if (before->second > from) at = before;
    }
    while (at != spans_.end() && at->first < to) {
      from = std::min(from, at->first);
      to = std::max(to, at->second);
      at = spans_.erase(at);
    }
    spans_.emplace(from, to);
  }

  // Calls `piece(a, b)` for each unmasked piece of [from, to), in order.
  template <class Piece>
  void forEachPiece(size_t from, size_t to, Piece&& piece) const {
    size_t at = from;
    auto span = spans_.upper_bound(from);
    if (span != spans_.begin()) {
      auto before = std::prev(span);
      if (before->second > at) at = before->second;
    }
    while (at < to) {
      if (span == spans_.end() || span->first >= to) {
        piece(at, to);
        return;
      }
      if (span->first > at) piece(at, span->first);
      at = std::max(at, span->second);
      ++span;
    }
  }

 private:
  std::map<size_t, size_t> spans_;
};

struct RunTokens {
  const char* opener;  // up to and without the number
  size_t openerLength;
  const char* closer;
  size_t closerLength;
};
constexpr RunTokens kColourRun{"#fdc=", 5, "#/fdc#", 6};
constexpr RunTokens kEventRun{"#evet=", 6, "#/evet#", 7};

// Finds the runs of one kind, innermost first: the leftmost opener with a
// number that has a closer behind it, the first such closer, and the last
// opener before that closer. The token lists are made once; a token that a
// mask has covered is dropped from them the first time it is met, so the
// whole pass stays near n log n.
class RunReader {
 public:
  enum class Step { Run, Done, Malformed };

  RunReader(const WorkingText& text, const RunTokens& tokens) : text_(text), tokens_(tokens) {
    const size_t size = text.bytes.size();
    for (size_t at = 0; at < size; ++at) {
      if (text.bytes[at] != '#') continue;
      if (text.matchesAt(at, tokens.opener, tokens.openerLength, size)) {
        openers_.push_back(at);
        openerEnds_.push_back(numberEnd(at));
      } else if (text.matchesAt(at, tokens.closer, tokens.closerLength, size)) {
        closers_.push_back(at);
      }
    }
    nextCloser_.resize(closers_.size() + 1);
    for (size_t k = 0; k < nextCloser_.size(); ++k) nextCloser_[k] = k;
    previousOpener_.resize(openers_.size() + 1);
    for (size_t k = 0; k < previousOpener_.size(); ++k) previousOpener_[k] = k;
  }

  // The next run: its style or event number and its text [textFrom, textTo).
  Step next(int32_t& number, size_t& textFrom, size_t& textTo) {
    // No run can start before the last one found: masks only take tokens away.
    while (cursor_ < openers_.size()) {
      const size_t end = openerEnds_[cursor_];
      if (end != kNone && !masks_.touches(openers_[cursor_], end)) break;
      ++cursor_;
    }
    if (cursor_ == openers_.size()) return Step::Done;
    const size_t closer = firstCloserFrom(openerEnds_[cursor_]);
    if (closer == kNone) return Step::Done;
    const size_t inner = lastOpenerBefore(closer);
    assert(inner != kNone && inner >= openers_[cursor_]);

    // The innermost opener's number runs to the first "#" behind it.
    size_t hash = inner + tokens_.openerLength;
    while (hash < closer && text_.isMarkupDigit(hash)) ++hash;
    runFrom_ = inner;
    runTo_ = closer + tokens_.closerLength;
    if (!text_.isMarkup(hash, '#') || masks_.touches(inner, hash + 1) ||
        !readNumber(text_.bytes, inner + tokens_.openerLength, hash, number)) {
      return Step::Malformed;
    }
    textFrom = hash + 1;
    textTo = std::max(closer, textFrom);
    return Step::Run;
  }

  // Masks the run that `next` found, from its innermost opener to the end of its closer.
  void maskRun() { masks_.add(runFrom_, runTo_); }
  const Masks& masks() const { return masks_; }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // Behind "opener digits #", or kNone when no digits and "#" follow.
  size_t numberEnd(size_t opener) const {
    size_t at = opener + tokens_.openerLength;
    const size_t size = text_.bytes.size();
    while (at < size && text_.isMarkupDigit(at)) ++at;
    if (at == opener + tokens_.openerLength || at == size || !text_.isMarkup(at, '#')) return kNone;
    return at + 1;
  }

  // Disjoint-set steps over the token lists: an index that was dropped leads
  // to the next (closers) or previous (openers, shifted by one) live one.
  static size_t follow(std::vector<size_t>& links, size_t at) {
    size_t root = at;
    while (links[root] != root) root = links[root];
    while (links[at] != root) {
      const size_t next = links[at];
      links[at] = root;
      at = next;
    }
    return root;
  }

  static size_t firstAtOrAfter(const std::vector<size_t>& positions, size_t position) {
    return static_cast<size_t>(std::lower_bound(positions.begin(), positions.end(), position) - positions.begin());
  }

  size_t firstCloserFrom(size_t from) {
    size_t index = follow(nextCloser_, firstAtOrAfter(closers_, from));
    while (index < closers_.size() && masks_.touches(closers_[index], closers_[index] + tokens_.closerLength)) {
      nextCloser_[index] = index + 1;
      index = follow(nextCloser_, index);
    }
    return index < closers_.size() ? closers_[index] : kNone;
  }

  size_t lastOpenerBefore(size_t closer) {
    // Opener k is entry k + 1 of the links; entry 0 stands for none.
    size_t shifted = follow(previousOpener_, firstAtOrAfter(openers_, closer));
    while (shifted > 0 && masks_.touches(openers_[shifted - 1], openers_[shifted - 1] + tokens_.openerLength)) {
      previousOpener_[shifted] = shifted - 1;
      shifted = follow(previousOpener_, shifted);
    }
    return shifted > 0 ? openers_[shifted - 1] : kNone;
  }

  const WorkingText& text_;
  const RunTokens tokens_;
  std::vector<size_t> openers_;
  std::vector<size_t> openerEnds_;
  std::vector<size_t> closers_;
  std::vector<size_t> nextCloser_;
  std::vector<size_t> previousOpener_;
  size_t cursor_ = 0;
  size_t runFrom_ = 0;
  size_t runTo_ = 0;
  Masks masks_;
};

// Inside a colour run's piece [from, to), the event tokens are no text: first
// every "#evet=" digits "#", then every "#/evet#" among the bytes left, each
// searched left to right without overlap. `cut[k]` marks byte from + k.
void cutEventTokens(const WorkingText& text, size_t from, size_t to, std::vector<uint8_t>& cut) {
  cut.assign(to - from, 0);
  const auto mark = [&](size_t a, size_t b) {
    for (size_t at = a; at < b; ++at) cut[at - from] = 1;
  };
  const auto isCut = [&](size_t a, size_t b) {
    for (size_t at = a; at < b; ++at) {
      if (cut[at - from]) return true;
    }
    return false;
  };
  for (size_t at = from; at < to;) {
    if (text.matchesAt(at, kEventRun.opener, kEventRun.openerLength, to)) {
      size_t hash = at + kEventRun.openerLength;
      while (hash < to && text.isMarkupDigit(hash)) ++hash;
      if (hash > at + kEventRun.openerLength && hash < to && text.isMarkup(hash, '#')) {
        mark(at, hash + 1);
        at = hash + 1;
        continue;
      }
    }
    ++at;
  }
  for (size_t at = from; at < to;) {
    const size_t end = at + kEventRun.closerLength;
    if (text.matchesAt(at, kEventRun.closer, kEventRun.closerLength, to) && !isCut(at, end)) {
      mark(at, end);
      at = end;
      continue;
    }
    ++at;
  }
}

// Calls `character(at, length)` for each character of [from, to), skipping
// escape bytes and the bytes that `cut` marks (none when it is null).
template <class Emit>
void forEachCharacter(const WorkingText& text, size_t from, size_t to, const std::vector<uint8_t>* cut,
                      Emit&& character) {
  for (size_t at = from; at < to;) {
    if (text.kinds[at] == kEscape || (cut && (*cut)[at - from])) {
      ++at;
      continue;
    }
    // Continuation bytes are never token bytes or escape bytes, so a
    // character cannot run into a cut.
    const size_t length = EfRichTextMarkup::characterLength(text.bytes, at, to);
    character(at, length);
    at += length;
  }
}

// Takes the runs of one kind innermost first and calls `piece(number, a, b)`
// for each unmasked piece [a, b) of a run's text; false when a run's number
// is malformed (the pieces before it have been given).
template <class Piece>
bool forEachRunPiece(const WorkingText& text, const RunTokens& tokens, Piece&& piece) {
  RunReader runs(text, tokens);
  for (;;) {
    int32_t number = 0;
    size_t from = 0;
    size_t to = 0;
    const RunReader::Step step = runs.next(number, from, to);
    if (step == RunReader::Step::Done) return true;
    if (step == RunReader::Step::Malformed) return false;
    runs.masks().forEachPiece(from, to, [&](size_t a, size_t b) { piece(number, a, b); });
    runs.maskRun();
  }
}

bool readColours(const WorkingText& text, std::vector<EfRichTextMarkup::Character>& characters) {
  std::vector<uint8_t> cut;
  return forEachRunPiece(text, kColourRun, [&](int32_t style, size_t a, size_t b) {
    cutEventTokens(text, a, b, cut);
    forEachCharacter(text, a, b, &cut, [&](size_t at, size_t length) {
      EfRichTextMarkup::Character character;
      character.start = static_cast<int32_t>(at);
      character.text.assign(text.bytes, at, length);
      character.styleId = style;
      characters.push_back(std::move(character));
    });
  });
}

bool readEvents(const WorkingText& text, std::vector<EfRichTextMarkup::HotCharacter>& hot) {
  return forEachRunPiece(text, kEventRun, [&](int32_t event, size_t a, size_t b) {
    forEachCharacter(text, a, b, nullptr, [&](size_t at, size_t /*length*/) {
      hot.push_back(EfRichTextMarkup::HotCharacter{static_cast<int32_t>(at), event});
    });
  });
}

}  // namespace

void EfRichTextMarkup::Result::clear() {
  pictures.clear();
  characters.clear();
  coloursValid = true;
  hot.clear();
  eventsValid = true;
}

void EfRichTextMarkup::read(const std::string& markup, Result& result) {
  result.clear();
  WorkingText text;
  takePictures(markup, text, result.pictures);
  result.coloursValid = readColours(text, result.characters);
  if (!result.coloursValid) {
    result.characters.clear();
    return;
  }
  result.eventsValid = readEvents(text, result.hot);
}

std::string EfRichTextMarkup::escapePlayerText(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size() + text.size() / 8);
  for (size_t at = 0; at < text.size(); ++at) {
    const char byte = text[at];
    if (at == 0 || byte == '#' || byte == kEscapeByte) escaped.push_back(kEscapeByte);
    escaped.push_back(byte);
  }
  return escaped;
}

size_t EfRichTextMarkup::strFindLast(const std::string& text, const std::string& pattern, size_t start) {
  if (pattern.empty()) return std::string::npos;
  size_t last = std::string::npos;
  for (size_t hit = text.find(pattern, start); hit != std::string::npos; hit = text.find(pattern, hit + pattern.size())) {
    last = hit;
  }
  return last;
}

size_t EfRichTextMarkup::characterLength(const std::string& text, size_t at, size_t end) {
  return utf8CharacterLength(text, at, end);
}
