#pragma once
// The open list of a road search: a binary heap whose top is the node that
// sorts last in the search's order (a total order, so the top is the one node
// a scan of all open nodes would pick). Each entry carries a copy of its
// node's sort key, so the heap's comparisons read no node. A node whose keys
// changed is pushed again; the entries left with old keys are dropped when
// they come to the top (a node is taken only while open and only under its
// current key), so what the heap gives is exactly the open node that sorts
// last. Nodes are borrowed; the storage is kept between searches.
//
// The best entry pushed since the last take waits beside the heap: a search
// mostly takes next the best node it just opened, which then never enters
// the heap at all. The entries in the heap and beside it are the same set as
// a heap alone would hold, and a take gives the valid one that sorts last
// among all of them, so what comes out is the same.
//
// Order supplies:
//   Key, a copy of the keys the order reads, with ==;
//   static Key key(const Node*);
//   static bool sortsAfter(const Key&, const Key&), true when the first sorts
//     after the second;
//   static bool isOpen(const Node*);
//   static int compare(const Node*, const Node*), the order itself (negative
//     puts the first before the second), which debug builds check the keys
//     against at every comparison of current entries.
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

template <typename Node, typename Order>
class SearchHeap {
 public:
  void reserve(size_t count) { entries_.reserve(count); }
  void clear() {
    entries_.clear();
    held_ = false;
  }

  // A node that just opened, or an open node whose keys changed.
  void push(Node* node) {
    Entry entry{Order::key(node), node};
    if (!held_) {
      heldEntry_ = entry;
      held_ = true;
      return;
    }
    if (sortsAfter(entry, heldEntry_)) std::swap(entry, heldEntry_);
    insert(entry);
  }

  // Takes out the open node that sorts last; null when no node is open.
  Node* pop() {
    while (!entries_.empty() && !isCurrent(entries_.front())) removeTop();
    if (held_) {
      held_ = false;
      if (isCurrent(heldEntry_)) {
        if (entries_.empty() || sortsAfter(heldEntry_, entries_.front())) return heldEntry_.node;
        insert(heldEntry_);  // below the heap's top, which is the one to take
      }
    }
    if (entries_.empty()) return nullptr;
    const Entry top = entries_.front();
    removeTop();
    return top.node;
  }

 private:
  struct Entry {
    typename Order::Key key;
    Node* node;
  };

  // The entry holds its node's keys of now and the node is still open.
  static bool isCurrent(const Entry& entry) {
    return Order::isOpen(entry.node) && Order::key(entry.node) == entry.key;
  }

  static bool sortsAfter(const Entry& a, const Entry& b) {
    const bool after = Order::sortsAfter(a.key, b.key);
    assert(!(Order::key(a.node) == a.key && Order::key(b.node) == b.key) ||
           after == (Order::compare(a.node, b.node) > 0));
    return after;
  }

  void insert(const Entry& entry) {
    entries_.emplace_back();  // the room; the entry goes straight to its place
    siftUp(entries_.size() - 1, entry);
  }

  // Places `entry` at the hole `at` or above it.
  void siftUp(size_t at, const Entry entry) {
    while (at > 0) {
      const size_t parent = (at - 1) / 2;
      if (!sortsAfter(entry, entries_[parent])) break;
      entries_[at] = entries_[parent];
      at = parent;
    }
    entries_[at] = entry;
  }

  // The hole at the top moves down along the later child to a leaf, then the
  // last entry rises from there: one comparison a level, as it belongs low.
  void removeTop() {
    const Entry last = entries_.back();
    entries_.pop_back();
    const size_t count = entries_.size();
    if (count == 0) return;
    size_t hole = 0;
    for (size_t child = 1; child < count; child = 2 * hole + 1) {
      if (child + 1 < count && sortsAfter(entries_[child + 1], entries_[child])) ++child;
      entries_[hole] = entries_[child];
      hole = child;
    }
    siftUp(hole, last);
  }

  std::vector<Entry> entries_;
  bool held_ = false;
  Entry heldEntry_{};
};
