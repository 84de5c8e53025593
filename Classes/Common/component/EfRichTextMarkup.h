#pragma once
// The reader of the rich text's markup, apart from any node, so that chat
// lines, long texts and hostile bytes can be read and tested alone.
//
//   "#img=" digits "#"                 an inline picture
//   "#fdc=" digits "#" text "#/fdc#"   text in a text style (only such text shows)
//   "#evet=" digits "#" text "#/evet#" touchable text with an event number
//
// Picture tokens come out first; every offset after that is a byte offset
// into the markup without its picture tokens. Runs are taken innermost first
// (the shortest text from the leftmost opener to the next closer, the last
// opener inside it), and a run that has been taken is masked: its bytes can
// open or close nothing any more, and an outer run skips them. The masks lie
// beside the text, so "<p>" or "-" typed by a player are plain characters.
//
// The reader is one pass per token kind with sorted token lists; it neither
// recurses nor backtracks, so a 100 000-byte run costs no stack and about
// n log n steps. Characters are UTF-8: a lead byte followed by the
// continuation bytes (10xxxxxx) of a two-, three- or four-byte sequence
// takes them; any other byte is a character of its own.
//
// Player text: `escapePlayerText` puts the escape byte (ESC, 0x1B) before
// every "#" and every escape byte of another player's text, and before its
// first byte, so that its letters cannot finish a "#" of the format it is
// put into ("#fdc=160#" followed by a typed "fdc=2..." or "img=3"). An
// escaped byte is a plain character that can open or close nothing; the
// escape byte itself makes no character. The game's own markup never holds
// ESC, so it reads as it always did.
#include <cstdint>
#include <string>
#include <vector>

class EfRichTextMarkup {
 public:
  static constexpr char kEscapeByte = '\x1b';

  struct Picture {
    int32_t start = 0;   // offset of whatever followed the token
    int32_t imageId = 0; // -1 when the digits do not fit 32 bits
  };
  struct Character {
    int32_t start = 0;
    std::string text;    // one UTF-8 character
    int32_t styleId = 0;
  };
  struct HotCharacter {
    int32_t start = 0;
    int32_t event = 0;
  };
  struct Result {
    std::vector<Picture> pictures;      // in token order
    std::vector<Character> characters;  // run by run, innermost runs first
    // False when a colour run's innermost opener has no valid style number:
    // the text then shows nothing, and no event run is read.
    bool coloursValid = true;
    std::vector<HotCharacter> hot;      // in the order the event runs gave them
    // False when an event run's number was malformed; the characters before it stay hot.
    bool eventsValid = true;

    void clear();
  };

  // Reads the markup into `result` (cleared first; its buffers are reused).
  static void read(const std::string& markup, Result& result);

  // Another player's text made literal: it shows and measures as typed and
  // can open no style, picture or touchable run.
  static std::string escapePlayerText(const std::string& text);

  // The position of the last occurrence of `pattern` at or after `start`,
  // searching again from the end of each hit; npos when there is none (or
  // the pattern is empty).
  static size_t strFindLast(const std::string& text, const std::string& pattern, size_t start);

  // The byte length of the UTF-8 character at `at` within [at, end).
  static size_t characterLength(const std::string& text, size_t at, size_t end);
};
