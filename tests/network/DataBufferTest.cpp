/*
 * Checks a byte ring of fixed capacity in which a write, peek or read moves the full length asked
 * for or nothing, while a skip takes at most what is stored. The first tests pin down the edges
 * with small rings: full, wrapped, refused and cleared. A random run then compares the ring with a
 * plain string used as a queue. At the end one thread writes frames and another reads them, which
 * relies on the split of roles: one side writes and may ask for a clear, the other reads and
 * applies it.
 */
#include "network/DataBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Consumes what it returns, so a test that goes on writing afterwards begins with an empty ring.
std::string readAll(DataBuffer& ring) {
  std::string out(ring.getDataLength(), '\0');
  if (!out.empty()) ring.read(&out[0], static_cast<int>(out.size()));
  return out;
}

int writeText(DataBuffer& ring, const std::string& text) { return ring.write(text.data(), static_cast<int>(text.size())); }

TEST(DataBufferTest, FullRingReportsCapacityAndRefusesMore) {
  DataBuffer ring(8);
  EXPECT_EQ(writeText(ring, "abcdefgh"), 8);
  EXPECT_EQ(ring.getDataLength(), 8);
  EXPECT_EQ(ring.getFreeLength(), 0);
  // Full and empty must stay distinguishable: all 8 bytes are usable, and a full ring reports 8
  // and not 0.
  EXPECT_EQ(writeText(ring, "x"), 0);
  EXPECT_EQ(ring.getDataLength(), 8);

  char three[3];
  EXPECT_EQ(ring.read(three, 3), 3);
  EXPECT_EQ(std::string(three, 3), "abc");
  // Three bytes wrap past the end of the storage.
  EXPECT_EQ(writeText(ring, "XYZ"), 3);
  EXPECT_EQ(ring.getDataLength(), 8);
  EXPECT_EQ(readAll(ring), "defghXYZ");
  EXPECT_EQ(ring.getDataLength(), 0);
}

TEST(DataBufferTest, WriteEndingAtTheEndWrapsToTheStart) {
  DataBuffer ring(8);
  ASSERT_EQ(writeText(ring, "12345"), 5);
  char skip[5];
  ASSERT_EQ(ring.read(skip, 5), 5);
  ASSERT_EQ(writeText(ring, "678"), 3);  // ends exactly at the end of the storage
  ASSERT_EQ(writeText(ring, "ABCDE"), 5);  // starts at the beginning
  EXPECT_EQ(ring.getDataLength(), 8);
  EXPECT_EQ(readAll(ring), "678ABCDE");
}

TEST(DataBufferTest, RefusedAndShortOperationsChangeNothing) {
  struct Case {
    const char* name;
    int stored;
    int request;
    int expected;
  };
  // With 4 bytes stored in a ring of 8, asking for 5 gives 0 and not the 4 that are there.
  const Case cases[] = {
      {"zero length", 4, 0, 0},
      {"negative length", 4, -3, 0},
      {"more than stored", 4, 5, 0},
      {"more than capacity", 4, 9, 0},
      {"exactly stored", 4, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataBuffer ring(8);
    ASSERT_EQ(ring.write("abcdefgh", c.stored), c.stored);
    char out[16] = {};
    // get() comes first and must leave the bytes, or the read() after it could not return the same
    // count.
    EXPECT_EQ(ring.get(out, c.request), c.expected);
    EXPECT_EQ(ring.read(out, c.request), c.expected);
    EXPECT_EQ(ring.getDataLength(), c.stored - c.expected);
    EXPECT_EQ(ring.write("z", 0), 0);
    EXPECT_EQ(ring.write("z", -1), 0);
  }
}

TEST(DataBufferTest, GetPeeksAndSkipConsumesAtMostWhatIsStored) {
  DataBuffer ring(8);
  ASSERT_EQ(writeText(ring, "abcdef"), 6);
  char two[2];
  ASSERT_EQ(ring.get(two, 2), 2);
  EXPECT_EQ(ring.getDataLength(), 6);
  ring.skipBytes(2);
  // readAll() takes "cdef" as a whole although one character is compared, so the ring is empty for
  // the next write.
  EXPECT_EQ(readAll(ring).substr(0, 1), "c");
  ASSERT_EQ(writeText(ring, "xy"), 2);
  // With 2 bytes stored, a skip of 100 stops after 2.
  ring.skipBytes(100);
  EXPECT_EQ(ring.getDataLength(), 0);
  ring.skipBytes(-5);
  EXPECT_EQ(ring.getDataLength(), 0);
  // A full write fits and comes back unchanged, so the two skips did not push the reader past the
  // writer.
  EXPECT_EQ(writeText(ring, "12345678"), 8);
  EXPECT_EQ(readAll(ring), "12345678");
}

TEST(DataBufferTest, TwoPieceWriteIsAllOrNothing) {
  DataBuffer ring(8);
  EXPECT_EQ(ring.write("abc", 3, "defgh", 5), 8);
  EXPECT_EQ(readAll(ring), "abcdefgh");
  ASSERT_EQ(writeText(ring, "12"), 2);
  // 2 stored and 7 more; the first piece alone would fit but must not be written on its own.
  EXPECT_EQ(ring.write("abc", 3, "defg", 4), 0);  // 9 bytes would not fit
  EXPECT_EQ(readAll(ring), "12");
}

TEST(DataBufferTest, ClearFromWriterDropsOnlyWhatWasWrittenBefore) {
  DataBuffer ring(16);
  ASSERT_EQ(writeText(ring, "old1"), 4);
  ASSERT_EQ(writeText(ring, "old2"), 4);
  // Asked for after 8 bytes, so "old1" and "old2" go and "new1", written later, stays.
  ring.clearFromWriter();
  ASSERT_EQ(writeText(ring, "new1"), 4);
  // Until the reader applies it, the request changes nothing on its side.
  EXPECT_EQ(ring.getDataLength(), 12);
  ring.applyWriterClear();
  EXPECT_EQ(readAll(ring), "new1");
  ring.applyWriterClear();  // applying twice is harmless
  ASSERT_EQ(writeText(ring, "next"), 4);
  // The request is used up; if it still counted, "next" could be lost here.
  ring.applyWriterClear();
  EXPECT_EQ(readAll(ring), "next");
}

// The first 6 bytes are written and read, and the next 5 bring the writer to byte 11, which is
// position 11 - 8 = 3. The clear must put the reader there, in front of "xy".
TEST(DataBufferTest, AClearThatEndsPastTheWrapLeavesTheReaderAtTheRightByte) {
  DataBuffer ring(8);
  ASSERT_EQ(writeText(ring, "abcdef"), 6);
  EXPECT_EQ(readAll(ring), "abcdef");
  ASSERT_EQ(writeText(ring, "ghijk"), 5);  // crosses the end of the storage
  ring.clearFromWriter();
  ASSERT_EQ(writeText(ring, "xy"), 2);
  ring.applyWriterClear();
  EXPECT_EQ(readAll(ring), "xy");
}

// A model check: random writes (one or two pieces), peeks, skips and reads on
// rings of awkward sizes against a plain byte queue.
TEST(DataBufferTest, RandomTransfersMatchAPlainQueueOnRingsOfEverySize) {
  // Capacity 1 has no room for two pieces, and 3, 7, 13 and 1000 are no powers of two, so a wrap
  // done with a bit mask would fail.
  for (const int capacity : {1, 2, 3, 7, 8, 13, 64, 1000}) {
    SCOPED_TRACE(capacity);
    DataBuffer ring(capacity);
    std::string expected;
    // Seeded with the capacity, so a failing step comes back in the next run.
    std::mt19937 random(static_cast<unsigned>(capacity));
    uint8_t next = 0;
    for (int step = 0; step < 4000; ++step) {
      // Runs from 0 to capacity + 1 to include the empty request and one that can never fit.
      const int len = std::uniform_int_distribution<int>(0, capacity + 1)(random);
      std::string bytes(static_cast<size_t>(len), '\0');
      // The values count on from write to write, so a shifted or repeated byte shows in the
      // comparison.
      for (char& byte : bytes) byte = static_cast<char>(next++);
      const int fits = capacity - static_cast<int>(expected.size());
      switch (std::uniform_int_distribution<int>(0, 4)(random)) {
        case 0: {
          const int wrote = writeText(ring, bytes);
          ASSERT_EQ(wrote, len >= 1 && len <= fits ? len : 0);
          if (wrote > 0) expected += bytes;
          break;
        }
        case 1: {
          // A length of 1 splits into 0 and 1: an empty first piece is allowed as long as the sum
          // is not 0.
          const int split = len / 2;
          const int wrote = ring.write(bytes.data(), split, bytes.data() + split, len - split);
          ASSERT_EQ(wrote, len >= 1 && len <= fits ? len : 0);
          if (wrote > 0) expected += bytes;
          break;
        }
        case 2: {
          std::string peeked(static_cast<size_t>(len), '\0');
          const bool enough = len >= 1 && len <= static_cast<int>(expected.size());
          // A length of 0 comes with a null pointer, which must be refused by the length before
          // the pointer is used.
          ASSERT_EQ(ring.get(len > 0 ? &peeked[0] : nullptr, len), enough ? len : 0);
          if (enough) {
            ASSERT_EQ(peeked, expected.substr(0, static_cast<size_t>(len)));
          }
          break;
        }
        case 3: {
          ring.skipBytes(len);
          // The same limit as skipBytes(): at most what is stored.
          expected.erase(0, std::min(expected.size(), static_cast<size_t>(len)));
          break;
        }
        default: {
          std::string taken(static_cast<size_t>(len), '\0');
          const bool enough = len >= 1 && len <= static_cast<int>(expected.size());
          ASSERT_EQ(ring.read(len > 0 ? &taken[0] : nullptr, len), enough ? len : 0);
          if (enough) {
            ASSERT_EQ(taken, expected.substr(0, static_cast<size_t>(len)));
            expected.erase(0, static_cast<size_t>(len));
          }
        }
      }
      ASSERT_EQ(ring.getDataLength(), static_cast<int>(expected.size())) << "step " << step;
    }
  }
}

TEST(DataBufferTest, ClearEmptiesTheRing) {
  DataBuffer ring(8);
  ASSERT_EQ(writeText(ring, "abcde"), 5);
  ring.clear();
  EXPECT_EQ(ring.getDataLength(), 0);
  EXPECT_EQ(writeText(ring, "12345678"), 8);
  EXPECT_EQ(readAll(ring), "12345678");
}

// One writer and one reader push several megabytes of random-length frames
// through a 1 MiB ring; every byte must arrive, in order. The ThreadSanitizer
// build runs this test too.
TEST(DataBufferThreadTest, OneWriterOneReaderDeliverEveryByteInOrder) {
  // A frame has at most 70008 bytes and so fits into the ring. The 12 MiB in total lead the
  // positions around the storage about twelve times.
  constexpr int kCapacity = 1 << 20;
  constexpr int64_t kTotalBytes = 12 << 20;
  DataBuffer ring(kCapacity);
  std::atomic<bool> writerDone{false};

  // Frame: [uint32 length][uint32 sequence][payload bytes = (sequence + i) & 0xFF].
  std::thread writer([&] {
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> lengthOf(0, 70000);
    std::vector<uint8_t> frame;
    uint32_t sequence = 0;
    for (int64_t written = 0; written < kTotalBytes;) {
      const uint32_t length = static_cast<uint32_t>(lengthOf(random));
      frame.resize(8 + length);
      std::memcpy(frame.data(), &length, 4);
      std::memcpy(frame.data() + 4, &sequence, 4);
      for (uint32_t i = 0; i < length; ++i) frame[8 + i] = static_cast<uint8_t>(sequence + i);
      while (ring.write(frame.data(), static_cast<int>(frame.size())) == 0) std::this_thread::yield();
      written += static_cast<int64_t>(frame.size());
      ++sequence;
    }
    // Set after the last write, which is what the reader's end check builds on.
    writerDone.store(true);
  });

  uint32_t expectedSequence = 0;
  int64_t bytesChecked = 0;
  bool inOrder = true;
  std::vector<uint8_t> payload;
  while (inOrder) {
    uint32_t head[2];
    // Just a peek: the header stays in the ring until the whole frame is there, so a retry begins
    // at the same byte.
    if (ring.get(head, 8) != 8) {
      // The flag is read before the length. If it is set, nothing more can be written, so an empty
      // ring is the end. Asked the other way round, a last frame could arrive between the two and
      // be missed.
      if (writerDone.load() && ring.getDataLength() == 0) break;
      std::this_thread::yield();
      continue;
    }
    const int frameBytes = 8 + static_cast<int>(head[0]);
    if (ring.getDataLength() < frameBytes) {
      std::this_thread::yield();
      continue;
    }
    ring.skipBytes(8);
    payload.resize(head[0]);
    const int length = static_cast<int>(head[0]);
    // An empty frame has nothing to read, and read() answers 0 for a length of 0 anyway.
    inOrder = head[1] == expectedSequence && (length == 0 || ring.read(payload.data(), length) == length);
    for (uint32_t i = 0; inOrder && i < head[0]; ++i) inOrder = payload[i] == static_cast<uint8_t>(head[1] + i);
    // Counted up for a bad frame as well, which is why the message below takes one off.
    ++expectedSequence;
    bytesChecked += frameBytes;
  }
  writer.join();
  EXPECT_TRUE(inOrder) << "frame " << expectedSequence - 1 << " arrived damaged or out of order";
  // The writer stops once it has reached the total, so its last frame may go beyond it. Headers
  // count on both sides.
  EXPECT_GE(bytesChecked, kTotalBytes);
  EXPECT_EQ(ring.getDataLength(), 0);
}

}  // namespace
