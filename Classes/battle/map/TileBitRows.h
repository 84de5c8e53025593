#pragma once
// Bit rows over a square grid of tiles: tile (x, y) is bit y % 64 of word
// [x * rowWords + y / 64], with rowWords = (tiles per side + 63) / 64 words in
// every row. Bits past a row's last tile are never set.
#include <cstddef>
#include <cstdint>

namespace tilebits {

inline size_t wordsPerRow(int tilesPerSide) { return (static_cast<size_t>(tilesPerSide) + 63) / 64; }

// The number of set bits (no population-count instruction on the baseline
// x86-64 target: the builtin would be a library call).
inline uint32_t bitCount(uint64_t v) {
  v = v - ((v >> 1) & 0x5555555555555555u);
  v = (v & 0x3333333333333333u) + ((v >> 2) & 0x3333333333333333u);
  v = (v + (v >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return static_cast<uint32_t>((v * 0x0101010101010101u) >> 56);
}

// Which of the `count` (at most 32) tiles (x, y), (x, y + 1), ... have their
// bit set: bit k for tile (x, y + k); tiles off the grid have none.
inline uint32_t bitsInRow(const uint64_t* rows, size_t rowWords, int tilesPerSide, int x, int y, int count) {
  if (x < 0 || x >= tilesPerSide || count <= 0 || y >= tilesPerSide || y <= -count) return 0;
  int skipped = 0;  // tiles before the grid's first column
  if (y < 0) {
    skipped = -y;
    count += y;
    y = 0;
  }
  const uint64_t* const row = rows + static_cast<size_t>(x) * rowWords;
  const size_t word = static_cast<size_t>(y) >> 6;
  const unsigned bit = static_cast<unsigned>(y) & 63u;
  uint64_t bits = row[word] >> bit;
  if (bit != 0 && word + 1 < rowWords) bits |= row[word + 1] << (64u - bit);
  bits &= (uint64_t{1} << count) - 1;
  return static_cast<uint32_t>(bits << skipped);
}

}  // namespace tilebits
