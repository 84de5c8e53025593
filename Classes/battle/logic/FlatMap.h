#pragma once
// A map kept as one vector of entries sorted by key: the entries of a
// std::map in the same ascending order, walked as one run of memory instead
// of a tree's nodes. For the small collections of battle state that the
// state hash walks at every think tick (a player's statistics, a robot's
// tasks), which grow seldom and are read often.
//
// Unlike a std::map's, iterators and references into the map are invalid
// after an insertion or an erasure (the entries behind move). A key is never
// changed through an iterator: the order would break.
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

template <typename Key, typename Value>
class FlatMap {
 public:
  // Named as a std::map's pairs, so the walks read the same. Plain fields
  // of plain fields are a plain block: the state hash can take a run of them.
  struct Entry {
    Key first{};
    Value second{};
  };
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  // The entries in key order, one run of them.
  const Entry* data() const { return entries_.data(); }

  // The first entry whose key is not below `key`.
  iterator lower_bound(const Key& key) { return std::lower_bound(entries_.begin(), entries_.end(), key, below); }
  const_iterator lower_bound(const Key& key) const {
    return std::lower_bound(entries_.begin(), entries_.end(), key, below);
  }
  iterator find(const Key& key) {
    const iterator at = lower_bound(key);
    return at != end() && !(key < at->first) ? at : end();
  }
  const_iterator find(const Key& key) const {
    const const_iterator at = lower_bound(key);
    return at != end() && !(key < at->first) ? at : end();
  }
  size_t count(const Key& key) const { return find(key) != end() ? 1 : 0; }
  // As a std::map's: std::out_of_range for a key the map lacks.
  Value& at(const Key& key) {
    const iterator found = find(key);
    if (found == end()) throw std::out_of_range("FlatMap::at");
    return found->second;
  }
  const Value& at(const Key& key) const {
    const const_iterator found = find(key);
    if (found == end()) throw std::out_of_range("FlatMap::at");
    return found->second;
  }

  // The value of `key`, a value-initialised one inserted first if the map
  // lacks it.
  Value& operator[](const Key& key) {
    iterator at = lower_bound(key);
    if (at == end() || key < at->first) at = entries_.insert(at, Entry{key, Value{}});
    return at->second;
  }
  // Inserts (key, value) unless the key is there; the entry of the key and
  // whether it was inserted.
  std::pair<iterator, bool> emplace(const Key& key, Value value) {
    const iterator at = lower_bound(key);
    if (at != end() && !(key < at->first)) return {at, false};
    return {entries_.insert(at, Entry{key, std::move(value)}), true};
  }
  // The entry after the erased one.
  iterator erase(const_iterator at) { return entries_.erase(at); }
  size_t erase(const Key& key) {
    const const_iterator found = find(key);
    if (found == end()) return 0;
    entries_.erase(found);
    return 1;
  }

 private:
  static bool below(const Entry& entry, const Key& key) { return entry.first < key; }

  std::vector<Entry> entries_;
};
