#pragma once
// A fixed-size byte ring that carries length-prefixed frames between exactly one
// writing thread and one reading thread, without locks.
//
// The writer owns the write position, the reader the read position; each
// publishes its own with release ordering and reads the other's with acquire
// ordering, so bytes are visible before the position that covers them. The
// positions are running totals (never wrapped), which makes a full ring
// (length == capacity) distinct from an empty one. The storage is the
// capacity rounded up to a power of two, so a position's place in it is the
// total under a mask (no division), and each side keeps the other side's
// total as it last saw it: a transfer touches the other side's cache line only
// when the ring looks too full (writer) or too empty (reader).
#include <atomic>
#include <cstdint>
#include <cstring>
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
  inline int write(const void* src, int len);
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
  inline int read(void* dst, int len);
  // Reader side: drops the bytes a clearFromWriter() covered.
  void applyWriterClear();

  // Empties the ring. Only while no other thread uses it.
  void clear();

 private:
  // The cache line size the two sides are kept apart by.
  static constexpr int kLineBytes = 64;

  // The storage starts on a cache line: a transfer that starts on one copies
  // whole lines, not two halves of each.
  struct LineAligned {
    static uint8_t* allocate(int bytes);
    void operator()(uint8_t* bytes) const;
  };

  // Transfers that wrap, or that the totals last seen cannot decide.
  int writeSlowly(const void* src, int len);
  int readSlowly(void* dst, int len);
  // Whether len more bytes fit, after reading the reader's total again.
  bool roomAfterLookingAgain(int64_t writeTotal, int64_t len);
  // Bytes stored, after reading the writer's total again.
  int64_t storedAfterLookingAgain(int64_t readTotal) const;
  // Copies at a position, in two pieces when it crosses the end of the storage.
  void copyIn(int64_t to, const void* src, int len);
  void copyOut(int64_t from, void* dst, int len) const;

  const int capacity_;
  const int storageBytes_;
  const int64_t placeMask_;
  const std::unique_ptr<uint8_t[], LineAligned> storage_;

  // Written by the writer.
  alignas(kLineBytes) std::atomic<int64_t> writeTotal_{0};
  std::atomic<int64_t> writerClearMark_{0};
  int64_t readTotalSeen_ = 0;

  // Written by the reader.
  alignas(kLineBytes) std::atomic<int64_t> readTotal_{0};
  mutable int64_t writeTotalSeen_ = 0;
};

// A frame's transfer is on the path of every message, so the common case (it
// fits and does not cross the end of the storage) is inline: the other side's
// total is read only when the one seen last does not settle it, then one copy
// and one store.
int DataBuffer::write(const void* src, int len) {
  const int64_t writeTotal = writeTotal_.load(std::memory_order_relaxed);
  const int place = static_cast<int>(writeTotal & placeMask_);
  if (len < 1 || len > storageBytes_ - place || writeTotal - readTotalSeen_ + len > capacity_) {
    return writeSlowly(src, len);
  }
  std::memcpy(storage_.get() + place, src, static_cast<size_t>(len));
  writeTotal_.store(writeTotal + len, std::memory_order_release);
  return len;
}

int DataBuffer::read(void* dst, int len) {
  const int64_t readTotal = readTotal_.load(std::memory_order_relaxed);
  const int place = static_cast<int>(readTotal & placeMask_);
  if (writeTotalSeen_ - readTotal < len) writeTotalSeen_ = writeTotal_.load(std::memory_order_acquire);
  const int64_t stored = writeTotalSeen_ - readTotal;
  if (len < 1 || len > storageBytes_ - place || stored < len) return readSlowly(dst, len);
  std::memcpy(dst, storage_.get() + place, static_cast<size_t>(len));
  readTotal_.store(readTotal + len, std::memory_order_release);
  return len;
}
