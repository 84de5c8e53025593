#pragma once
// Answers of the mesh road search kept for the same question asked again.
//
// A soldier jammed in a crowd replans its road every few hundred
// milliseconds, mostly from the very point it stood on last time toward the
// same goal. Over one mesh, a search whose start and goal lie on triangles
// reads nothing but the mesh, the two points, the soldier's radius and the
// exact-only switch, so its answer to the same bits of those is the same
// answer: it is kept here and handed out again. Searches that had to move a
// point to a standable tile read the tiles' occupancy and are never kept.
// The mesh's rebuild clears everything.
//
// Slots are chosen by a hash of the question; a new answer replaces whatever
// held its slot. Which answers are kept never changes an answer, so the
// battle's state does not depend on it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/Vec2.h"

// The hash of a road question's words that RoadCache and PreparedRoads
// choose their slots by.
inline uint64_t hashRoadWords(const uint32_t* words, size_t count) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (size_t k = 0; k < count; ++k) {
    hash ^= words[k];
    hash *= 0x100000001b3ULL;
    hash ^= hash >> 29;
  }
  return hash;
}

class RoadCache {
 public:
  struct Question {
    // From x, y; to x, y; radius; exact-only: the words the slots are chosen by.
    static constexpr size_t kWords = 6;
    uint32_t bits[kWords] = {};

    Question(const engine::Vec2& from, const engine::Vec2& to, float radius, bool exactOnly) {
      std::memcpy(&bits[0], &from.x, 4);
      std::memcpy(&bits[1], &from.y, 4);
      std::memcpy(&bits[2], &to.x, 4);
      std::memcpy(&bits[3], &to.y, 4);
      std::memcpy(&bits[4], &radius, 4);
      bits[5] = exactOnly ? 1u : 0u;
    }
    bool operator==(const Question& other) const { return std::memcmp(bits, other.bits, sizeof bits) == 0; }
    uint64_t hash() const { return hashRoadWords(bits, kWords); }

    // What was asked, bit for bit.
    engine::Vec2 from() const { return engine::Vec2(word(0), word(1)); }
    engine::Vec2 to() const { return engine::Vec2(word(2), word(3)); }
    float radius() const { return word(4); }
    bool exactOnly() const { return bits[5] != 0; }

   private:
    float word(size_t k) const {
      float value;
      std::memcpy(&value, &bits[k], 4);
      return value;
    }
  };

  // The kept answer to the question: true with the road and the search's
  // result; false (path untouched) when it is not kept.
  bool find(const Question& question, std::vector<engine::Vec2>& path, int* result) const {
    if (slots_.empty()) return false;
    const Slot& slot = slots_[slotOf(question)];
    if (!slot.used || !(slot.question == question)) return false;
    path.assign(slot.path.begin(), slot.path.end());
    *result = slot.result;
    return true;
  }

  // Whether the answer to the question is kept.
  bool holds(const Question& question) const {
    if (slots_.empty()) return false;
    const Slot& slot = slots_[slotOf(question)];
    return slot.used && slot.question == question;
  }

  void keep(const Question& question, const std::vector<engine::Vec2>& path, int result) {
    if (slots_.empty()) slots_.assign(kSlots, Slot());
    Slot& slot = slots_[slotOf(question)];
    slot.used = true;
    slot.question = question;
    slot.path.assign(path.begin(), path.end());
    slot.result = result;
  }

  // Forgets every answer (the mesh changed); the slots' storage stays.
  void clear() {
    for (Slot& slot : slots_) slot.used = false;
  }

 private:
  static constexpr size_t kSlots = 1024;  // a power of two

  struct Slot {
    bool used = false;
    Question question{engine::Vec2(), engine::Vec2(), 0.0f, false};
    std::vector<engine::Vec2> path;
    int result = 0;
  };

  static size_t slotOf(const Question& question) {
    return static_cast<size_t>(question.hash()) & (kSlots - 1);
  }

  std::vector<Slot> slots_;
};
