#pragma once
// A fixed-size byte ring that carries length-prefixed frames between exactly one
// writing thread and one reading thread, without locks.
//
// The writer owns the write position, the reader the read position; each
// publishes its own with release ordering and reads the other's with acquire
// ordering, so bytes are visible before the position that covers them. Both are
// running totals (never wrapped), which makes a full ring (length == capacity)
// distinct from an empty one; the storage offset is the total modulo capacity.
#include <atomic>
#include <cstdint>
#include <memory>

class DataBuffer {
 public:
  explicit DataBuffer(int capacity);
  DataBuffer(const DataBuffer&) = delete;
  DataBuffer& operator=(const DataBuffer&) = delete;

  int getCapacity() const { return capacity_; }
  // Bytes stored, from 0 to capacity.
  int getDataLength() const;
  // Bytes the writer may still add.
  int getFreeLength() const;

  // Writer side. All or nothing: returns len, or 0 when len < 1 or it does not fit.
  int write(const void* src, int len);
  // Writes two pieces as one (all or nothing): returns firstLen + secondLen or 0.
  int write(const void* first, int firstLen, const void* second, int secondLen);
  // Writer side: asks the reader to drop every byte written so far. The reader
  // honours it at its next applyWriterClear(), which it calls only between
  // frames, so a frame it is reading is never cut.
  void clearFromWriter();

  // Reader side. Copies len bytes without consuming them; returns len, or 0 and
  // copies nothing when len < 1 or fewer than len bytes are stored.
  int get(void* dst, int len) const;
  // Reader side: consumes n bytes (at most the stored length).
  void skipBytes(int n);
  // Reader side: get, then consume what was copied.
  int read(void* dst, int len);
  // Reader side: drops the bytes a clearFromWriter() covered.
  void applyWriterClear();

  // Empties the ring. Only while no other thread uses it.
  void clear();

 private:
  void copyIn(int64_t to, const void* src, int len);
  void copyOut(int64_t from, void* dst, int len) const;

  const int capacity_;
  std::unique_ptr<uint8_t[]> storage_;
  std::atomic<int64_t> readTotal_{0};
  std::atomic<int64_t> writeTotal_{0};
  std::atomic<int64_t> writerClearMark_{0};
};
