/*
 * Breaks text into lines and measures them, with widths summed from FontMetrics::advance. The text
 * is cut at newlines and, when a maximum width is given, wrapParagraph fills lines word by word,
 * splitting a word only when it is wider than a whole line. Measuring needs the font size used for
 * the layout, or the height will not match the stored widths.
 */
#include "engine/label/TextLayout.h"

#include <algorithm>

#include "engine/label/FontMetrics.h"

namespace engine {
namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Words: runs of non-space narrow characters; each wide character stands alone.
std::vector<std::u32string> splitWords(const std::u32string& paragraph) {
  std::vector<std::u32string> tokens;
  std::u32string current;
  for (char32_t c : paragraph) {
    // Each space is a token of its own, so wrapping can keep or drop it: "ab c" gives "ab", " "
    // and "c".
    if (isSpace(c) || FontMetrics::isWide(c)) {
      if (!current.empty()) {
        tokens.push_back(current);
        current.clear();
      }
      tokens.push_back(std::u32string(1, c));
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) tokens.push_back(current);
  return tokens;
}

void trimTrailingSpaces(TextLayout::Line& line, float fontSize) {
  // The width shrinks with the text, so it stays the sum of the advances left.
  while (!line.text.empty() && isSpace(line.text.back())) {
    line.width -= FontMetrics::advance(line.text.back(), fontSize);
    line.text.pop_back();
  }
}

void wrapParagraph(const std::u32string& paragraph, float fontSize, float maxWidth,
                   std::vector<TextLayout::Line>& lines) {
  TextLayout::Line line;
  const auto breakLine = [&] {
    trimTrailingSpaces(line, fontSize);
    lines.push_back(line);
    line = TextLayout::Line();
  };
  for (const std::u32string& word : splitWords(paragraph)) {
    const int wordWidth = TextLayout::width(word, fontSize);
    const bool space = word.size() == 1 && isSpace(word[0]);
    // With a maximum of 100, a line at 70 takes a word of 30 but not one of 31. A space on an
    // empty line is taken whatever its width.
    if (line.width + wordWidth <= maxWidth || (line.text.empty() && space)) {
      line.text += word;
      line.width += wordWidth;
      continue;
    }
    if (space) {  // a space at a break is dropped
      breakLine();
      continue;
    }
    if (!line.text.empty()) breakLine();
    if (wordWidth <= maxWidth) {
      line.text = word;
      line.width = wordWidth;
      continue;
    }
    // A word wider than the line breaks between characters (at least one a line).
    for (char32_t c : word) {
      // Five characters of 10 in a width of 25 give lines of two, two and one. The last line stays
      // open for the next word.
      const int advance = FontMetrics::advance(c, fontSize);
      if (!line.text.empty() && line.width + advance > maxWidth) breakLine();
      line.text.push_back(c);
      line.width += advance;
    }
  }
  // Runs for an empty paragraph too, which therefore still takes up one line.
  trimTrailingSpaces(line, fontSize);
  lines.push_back(line);
}

}  // namespace

int TextLayout::width(const std::u32string& text, float fontSize) {
  int total = 0;
  for (char32_t c : text) total += FontMetrics::advance(c, fontSize);
  return total;
}

std::vector<TextLayout::Line> TextLayout::layout(const std::u32string& text, float fontSize, float maxWidth) {
  std::vector<Line> lines;
  size_t start = 0;
  // The `<=` keeps the empty line after a final newline: "a\n" gives two lines, and empty text
  // gives one.
  while (start <= text.size()) {
    size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    const std::u32string paragraph = text.substr(start, end - start);
    if (maxWidth > 0.0f) {
      wrapParagraph(paragraph, fontSize, maxWidth, lines);
    } else {
      lines.push_back(Line{paragraph, width(paragraph, fontSize)});
    }
    start = end + 1;
  }
  return lines;
}

// Widths of 40, 70 and 55 at a line height of 15 measure 70 by 45.
Size TextLayout::measure(const std::vector<Line>& lines, float fontSize) {
  int widest = 0;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  return Size(static_cast<float>(widest),
              static_cast<float>(FontMetrics::lineHeight(fontSize) * static_cast<int>(lines.size())));
}

}  // namespace engine
