/*
 * Holds the slower paths of the ring, those taken when a transfer wraps, comes in two pieces or
 * finds the last seen totals insufficient. A write checks the room, copies at the masked write
 * total and then publishes the new total; a read mirrors this with the read total. A stale copy of
 * the other side's total can only understate the room or the stored bytes, so it is reloaded
 * before a transfer is refused.
 */
#include "network/DataBuffer.h"

#include <algorithm>
#include <cassert>
#include <new>

namespace {
// Doubles from 1, so 1000 gives 1024, 1024 stays as it is, and the result less one is a usable
// mask.
int powerOfTwoAtLeast(int bytes) {
  int power = 1;
  while (power < bytes) power *= 2;
  return power;
}
}  // namespace

uint8_t* DataBuffer::LineAligned::allocate(int bytes) {
  return static_cast<uint8_t*>(::operator new[](static_cast<size_t>(bytes), std::align_val_t(kLineBytes)));
}

void DataBuffer::LineAligned::operator()(uint8_t* bytes) const {
  ::operator delete[](bytes, std::align_val_t(kLineBytes));
}

DataBuffer::DataBuffer(int capacity)
    : capacity_(capacity),
      storageBytes_(powerOfTwoAtLeast(capacity)),
      placeMask_(storageBytes_ - 1),
      storage_(LineAligned::allocate(storageBytes_)) {
  assert(capacity > 0 && capacity <= (1 << 30));
}

int DataBuffer::getDataLength() const {
  return static_cast<int>(writeTotal_.load(std::memory_order_acquire) - readTotal_.load(std::memory_order_acquire));
}

int DataBuffer::getFreeLength() const { return capacity_ - getDataLength(); }

void DataBuffer::copyIn(int64_t to, const void* src, int len) {
  // An empty second piece may come with a null pointer, as from writeSlowly, and must not reach
  // memcpy.
  if (len <= 0) return;
  const uint8_t* bytes = static_cast<const uint8_t*>(src);
  const int place = static_cast<int>(to & placeMask_);
  // With 1024 bytes of storage, 100 bytes at place 1000 split into 24 at the end and 76 at the
  // start.
  const int firstPiece = std::min(len, storageBytes_ - place);
  std::memcpy(storage_.get() + place, bytes, firstPiece);
  if (firstPiece < len) std::memcpy(storage_.get(), bytes + firstPiece, len - firstPiece);
}

void DataBuffer::copyOut(int64_t from, void* dst, int len) const {
  uint8_t* bytes = static_cast<uint8_t*>(dst);
  const int place = static_cast<int>(from & placeMask_);
  const int firstPiece = std::min(len, storageBytes_ - place);
  std::memcpy(bytes, storage_.get() + place, firstPiece);
  if (firstPiece < len) std::memcpy(bytes + firstPiece, storage_.get(), len - firstPiece);
}

// ---------------------------------------------------------------------------
// Writer side

bool DataBuffer::roomAfterLookingAgain(int64_t writeTotal, int64_t len) {
  // Acquire: the reader's copies out are done before their bytes are overwritten.
  readTotalSeen_ = readTotal_.load(std::memory_order_acquire);
  return writeTotal - readTotalSeen_ + len <= capacity_;
}

int DataBuffer::writeSlowly(const void* src, int len) { return write(src, len, nullptr, 0); }

int DataBuffer::write(const void* first, int firstLen, const void* second, int secondLen) {
  if (firstLen < 0 || secondLen < 0) return 0;
  // Summed in 64 bits, since two large int lengths could overflow an int.
  const int64_t len = int64_t(firstLen) + secondLen;
  if (len < 1) return 0;
  const int64_t writeTotal = writeTotal_.load(std::memory_order_relaxed);
  if (writeTotal - readTotalSeen_ + len > capacity_ && !roomAfterLookingAgain(writeTotal, len)) return 0;
  copyIn(writeTotal, first, firstLen);
  copyIn(writeTotal + firstLen, second, secondLen);
  // One store covers both pieces, so the reader never sees the first without the second.
  writeTotal_.store(writeTotal + len, std::memory_order_release);
  return static_cast<int>(len);
}

void DataBuffer::clearFromWriter() {
  // Only a mark is left here, because the read total is stored by the reader alone.
  writerClearMark_.store(writeTotal_.load(std::memory_order_relaxed), std::memory_order_release);
}

// ---------------------------------------------------------------------------
// Reader side

int64_t DataBuffer::storedAfterLookingAgain(int64_t readTotal) const {
  writeTotalSeen_ = writeTotal_.load(std::memory_order_acquire);
  return writeTotalSeen_ - readTotal;
}

int DataBuffer::get(void* dst, int len) const {
  if (len < 1) return 0;
  const int64_t readTotal = readTotal_.load(std::memory_order_relaxed);
  if (writeTotalSeen_ - readTotal < len && storedAfterLookingAgain(readTotal) < len) return 0;
  copyOut(readTotal, dst, len);
  return len;
}

int DataBuffer::readSlowly(void* dst, int len) {
  if (get(dst, len) == 0) return 0;
  readTotal_.store(readTotal_.load(std::memory_order_relaxed) + len, std::memory_order_release);
  return len;
}

void DataBuffer::skipBytes(int n) {
  if (n <= 0) return;
  const int64_t readTotal = readTotal_.load(std::memory_order_relaxed);
  int64_t stored = writeTotalSeen_ - readTotal;
  // The count is refreshed before clamping: with 40 bytes stored, skipping 100 consumes 40.
  if (stored < n) stored = storedAfterLookingAgain(readTotal);
  readTotal_.store(readTotal + std::min<int64_t>(n, stored), std::memory_order_release);
}

void DataBuffer::applyWriterClear() {
  // Acquire makes the writes before the mark visible, so a later load of the write total is never
  // behind it.
  const int64_t mark = writerClearMark_.load(std::memory_order_acquire);
  // A mark the reader has already passed is ignored, as moving back would deliver consumed bytes
  // again.
  if (mark > readTotal_.load(std::memory_order_relaxed)) readTotal_.store(mark, std::memory_order_release);
}

// The seen totals must restart with the real ones: a leftover writeTotalSeen_ of 500 against a
// read total of 0 would pass off 500 stale bytes as stored.
void DataBuffer::clear() {
  readTotal_.store(0, std::memory_order_relaxed);
  writeTotal_.store(0, std::memory_order_relaxed);
  writerClearMark_.store(0, std::memory_order_relaxed);
  readTotalSeen_ = 0;
  writeTotalSeen_ = 0;
}
