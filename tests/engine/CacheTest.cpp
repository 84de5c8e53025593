/*
 * Exercises the sprite sheet and texture caches against real files in a temporary directory, plus
 * the reader that takes picture sizes from PNG and JPEG headers. Sheets are parsed into named
 * frames that point at a texture, and the texture comes from the texture cache by path.
 * Asynchronous loads answer through a main-thread queue, which the tests must pump themselves. The
 * pictures are bare headers, since the tests that load them look only at dimensions.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/ImageHeader.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "support/LogCapture.h"
#include "support/ProgressWait.h"
#include "support/TempDir.h"

namespace {

using engine::Rect;
using engine::Size;

// The first 33 bytes of a PNG: signature and IHDR chunk.
std::string pngHeader(uint32_t width, uint32_t height) {
  // The length is passed explicitly, and so is the one for the five bytes after the height. Those
  // contain zeros, and a plain C string would end at the first of them.
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  // PNG integers are big-endian, so the highest byte is pushed first: 300 becomes 00 00 01 2C.
  const auto be32 = [&bytes](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
  };
  // The chunk length counts only the data between type and CRC: 4 bytes of width, 4 of height and
  // 5 more make 13.
  be32(13);
  bytes += "IHDR";
  be32(width);
  be32(height);
  bytes += std::string("\x08\x06\x00\x00\x00", 5);
  be32(0);  // CRC (not checked)
  return bytes;
}

// One plain frame, one rotated frame with an offset and a larger source size, and one with a
// negative width that the parser has to skip without losing the other two.
const char* const kSheet = R"({
  "format": "ironvale-sheet", "version": 1, "texture": "icons.png",
  "frames": {
    "icon_0.png": {"rect": [0, 0, 40, 40]},
    "icon_1.png": {"rect": [40, 0, 30, 20], "rotated": true, "offset": [1, -2], "sourceSize": [32, 24]},
    "broken.png": {"rect": [0, 0, -4, 4]}
  }
})";

class CacheTest : public ::testing::Test {
 protected:
  // The search paths belong to a shared singleton, so the old ones are saved before the temporary
  // directory takes their place. Relative names such as "panel/icons.png" then resolve only inside
  // that directory.
  void SetUp() override {
    savedPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({dir.path()});
    dir.write("panel/icons.plist", kSheet);
    dir.write("panel/icons.png", pngHeader(128, 64));
    dir.write("notapicture.png", "hello");
  }
  // Frames go first because they hold textures. The texture cache is then shut down, the pool
  // drops its leftover references, and the shared search paths are put back for the next test.
  void TearDown() override {
    frames.removeSpriteFrames();
    textures.shutdown();
    engine::AutoreleasePool::getInstance().drain();
    engine::FileUtils::getInstance().setSearchPaths(savedPaths);
  }

  // Runs main-thread work until `done` holds; a lost delivery fails once the
  // loader has posted nothing for the stall bound, instead of hanging.
  bool pumpUntil(const std::function<bool()>& done) {
    // The running total of delivered callbacks is the progress measure: while it grows the wait
    // goes on, and once it stands still for the stall limit the wait gives up.
    int64_t delivered = 0;
    return testsupport::waitWithProgress(done, [&delivered] { return delivered; }, testsupport::kStallLimit,
                                         [&] { delivered += static_cast<int64_t>(queue.runPending()); });
  }

  // Declaration order matters here. The texture cache is built on the queue and the frame cache on
  // the texture cache, and destruction runs in reverse, so neither outlives what it refers to.
  testsupport::TempDir dir;
  std::vector<std::string> savedPaths;
  engine::MainThreadQueue queue;
  engine::TextureCache textures{queue};
  engine::SpriteFrameCache frames{textures};
};

TEST_F(CacheTest, AMissingSheetIsReportedAndALoadedSheetsFramesAreFound) {
  EXPECT_FALSE(frames.addSpriteFramesWithFile("panel/itemIcon0.plist"));
  EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("panel/itemIcon0.plist"));

  testsupport::LogCapture log;
  ASSERT_TRUE(frames.addSpriteFramesWithFile("panel/icons.plist"));
  EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("panel/icons.plist"));
  EXPECT_TRUE(log.contains("broken.png"));  // the bad entry is skipped with a line

  engine::SpriteFrame* first = frames.getSpriteFrameByName("icon_0.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getRect(), Rect(0, 0, 40, 40));
  // The plain entry gives no source size, so the original size falls back to the size of its
  // rectangle. The second frame below has its own, 32 by 24, which differs from its 30 by 20
  // rectangle.
  EXPECT_EQ(first->getOriginalSize(), Size(40, 40));
  ASSERT_NE(first->getTexture(), nullptr);
  EXPECT_EQ(first->getTexture()->getContentSize(), Size(128, 64));

  engine::SpriteFrame* second = frames.getSpriteFrameByName("icon_1.png");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->isRotated());
  EXPECT_EQ(second->getOffset(), engine::Vec2(1, -2));
  EXPECT_EQ(second->getOriginalSize(), Size(32, 24));
  EXPECT_EQ(frames.getSpriteFrameByName("broken.png"), nullptr);
  EXPECT_EQ(frames.getSpriteFrameByName("ICON_0.png"), nullptr);  // names are exact

  // Loading again is cheap and keeps the same frames.
  EXPECT_TRUE(frames.addSpriteFramesWithFile("panel/icons.plist"));
  // Comparing pointers shows that the second load did not replace the frame objects, so pointers
  // that callers already hold still match the cache.
  EXPECT_EQ(frames.getSpriteFrameByName("icon_0.png"), first);
}

// Content without art asks for the same missing sheets again and again: each
// is logged once (no line of the file layer either), yet still looked for, so
// a sheet that arrives later loads.
TEST_F(CacheTest, AMissingSheetIsLoggedOnceAndLoadsWhenItArrives) {
  testsupport::LogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(frames.addSpriteFramesWithFile("panel/late.plist"));
  // The cast picks the overload that takes a texture. This fourth request for the same sheet must
  // share the log-once memory with the three before it.
  EXPECT_FALSE(frames.addSpriteFramesWithFile("panel/late.plist", static_cast<engine::Texture2D*>(nullptr)));
  EXPECT_FALSE(frames.addSpriteFramesWithFile("panel/other.plist"));
  EXPECT_EQ(log.count("panel/late.plist"), 1u);
  EXPECT_EQ(log.count("panel/other.plist"), 1u);

  dir.write("panel/late.plist", kSheet);
  EXPECT_TRUE(frames.addSpriteFramesWithFile("panel/late.plist"));
  EXPECT_NE(frames.getSpriteFrameByName("icon_0.png"), nullptr);
}

TEST_F(CacheTest, ASheetWithoutItsArtStillGivesSizedFrames) {
  dir.write("panel/noart.plist", R"({"format": "ironvale-sheet", "version": 1,
                                     "frames": {"a.png": {"rect": [0, 0, 12, 8]}}})");
  testsupport::LogCapture log;
  ASSERT_TRUE(frames.addSpriteFramesWithFile("panel/noart.plist"));
  // A missing picture is an expected condition here, so whatever is logged has to stay below
  // warning level.
  for (const auto& line : log.lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.message;
  engine::SpriteFrame* frame = frames.getSpriteFrameByName("a.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getTexture(), nullptr);
  // The sheet names no texture, so the key is the sheet's own path with its extension changed to
  // .png.
  EXPECT_EQ(frame->getTextureKey(), "panel/noart.png");
  EXPECT_EQ(frame->getOriginalSize(), Size(12, 8));
}

TEST_F(CacheTest, MalformedSheetsAreRefusedNotFatal) {
  // The inputs run from text that is not JSON, through a wrong format name or container type, to
  // single bad frames. The 1e30 width is valid JSON but far beyond what a frame can use.
  const char* const bad[] = {"", "not json", "[]", R"({"format": "other", "frames": {}})",
                             R"({"format": "ironvale-sheet", "frames": []})",
                             R"({"format": "ironvale-sheet", "frames": {"x": {"rect": [0, 0, 1e30, 1]}}})",
                             // Frames that are not objects (one found by the fuzzer under UBSan).
                             R"({"format": "ironvale-sheet", "frames": {"a": "a frame that is a string", "b": 7,
                                 "c": [0, 0, 4, 4], "d": null}})"};
  int index = 0;
  for (const char* text : bad) {
    const std::string name = "bad" + std::to_string(index++);
    // Either answer is accepted, because a sheet whose outer structure is valid may load even
    // though its frames are refused. What must hold is that no frame gets into the cache.
    const bool loaded = frames.addSpriteFramesWithText(text, name, nullptr);
    if (loaded) {
      EXPECT_EQ(frames.frameCount(), 0u) << name;  // a loaded sheet can only be the one whose frame was refused
    }
  }
  EXPECT_EQ(frames.frameCount(), 0u);
}

TEST_F(CacheTest, UnusedFramesAndTexturesAreFreedByThePurge) {
  ASSERT_TRUE(frames.addSpriteFramesWithFile("panel/icons.plist"));
  // Any references still waiting in the pool would make frames look used, so they are dropped
  // before the purge.
  engine::AutoreleasePool::getInstance().drain();
  // This reference is the only thing that separates the two frames for the purge: icon_1 is held
  // outside the cache and icon_0 is not.
  engine::RefPtr<engine::SpriteFrame> kept = frames.getSpriteFrameByName("icon_1.png");

  frames.removeUnusedSpriteFrames();
  EXPECT_EQ(frames.getSpriteFrameByName("icon_0.png"), nullptr);
  EXPECT_EQ(frames.getSpriteFrameByName("icon_1.png"), kept.get());
  // Once a frame of the sheet is gone the sheet no longer counts as loaded. Otherwise the load at
  // the end would be skipped and icon_0 could not come back.
  EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("panel/icons.plist"));

  // The texture is still held by the kept frame.
  textures.removeUnusedTextures();
  EXPECT_NE(textures.getTextureForKey("panel/icons.png"), nullptr);
  // The release has to run down the chain: first the outside reference, then the cached frame, and
  // only then is the texture unused.
  kept.reset();
  frames.removeUnusedSpriteFrames();
  textures.removeUnusedTextures();
  EXPECT_EQ(textures.getTextureForKey("panel/icons.png"), nullptr);

  // Loading again restores the sheet.
  EXPECT_TRUE(frames.addSpriteFramesWithFile("panel/icons.plist"));
  EXPECT_NE(frames.getSpriteFrameByName("icon_0.png"), nullptr);
}

TEST_F(CacheTest, SynchronousLoadsReadTheSizeAndRefuseNonPictures) {
  testsupport::LogCapture log;
  engine::Texture2D* texture = textures.addImage("panel/icons.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 128);
  EXPECT_EQ(texture->getPixelsHigh(), 64);
  // The second request returns the same object, so a path has one texture however often it is
  // loaded.
  EXPECT_EQ(textures.addImage("panel/icons.png"), texture);
  EXPECT_EQ(textures.addImage("missing.png"), nullptr);
  EXPECT_EQ(textures.addImage("notapicture.png"), nullptr);
  EXPECT_TRUE(log.contains("missing.png"));
}

TEST_F(CacheTest, AsynchronousLoadsCompleteOnTheMainThreadInOrder) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> completed;
  std::vector<engine::Texture2D*> results;
  bool allOnMain = true;
  // Builds one callback for each request. The name is captured by value because the parameter is
  // gone by the time the callback runs, while the result lists are shared by reference.
  const auto completion = [&](const std::string& name) {
    return [&, name](engine::Texture2D* texture) {
      allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
      completed.push_back(name);
      results.push_back(texture);
    };
  };
  textures.addImageAsync("panel/icons.png", completion("icons"));
  textures.addImageAsync("missing.png", completion("missing"));
  // The same path is requested again before the first load has been delivered. Both callbacks must
  // run, and with the same texture.
  textures.addImageAsync("panel/icons.png", completion("again"));
  textures.addImageAsync("notapicture.png", completion("unbound"));
  // Unbinding drops the callback of the pending request, which is why four requests give only
  // three completions.
  textures.unbindImageAsync("notapicture.png");
  EXPECT_TRUE(completed.empty());  // never inside the call

  ASSERT_TRUE(pumpUntil([&] { return completed.size() == 3; }));
  EXPECT_TRUE(allOnMain);
  EXPECT_EQ(completed, (std::vector<std::string>{"icons", "missing", "again"}));
  ASSERT_NE(results[0], nullptr);
  EXPECT_EQ(results[0]->getContentSize(), Size(128, 64));
  EXPECT_EQ(results[1], nullptr);
  EXPECT_EQ(results[2], results[0]);
  EXPECT_EQ(textures.getTextureForKey("panel/icons.png"), results[0]);

  // Already cached: still answered on a later turn of the queue.
  bool cachedDone = false;
  // The flag turns true only if the cached texture itself is delivered, so a null or a second copy
  // would make the wait below fail.
  textures.addImageAsync("panel/icons.png", [&](engine::Texture2D* texture) { cachedDone = texture == results[0]; });
  EXPECT_FALSE(cachedDone);
  ASSERT_TRUE(pumpUntil([&] { return cachedDone; }));
}

TEST_F(CacheTest, CpuTexturesKeepAndUpdateTheirPixels) {
  // Four bytes a pixel in RGBA order: 2 by 2 pixels take 16 bytes, and index 3 is the alpha of the
  // first pixel.
  std::vector<uint8_t> pixels(2 * 2 * 4, 0);
  pixels[3] = 255;  // (0, 0) opaque black
  engine::Texture2D* texture = engine::Texture2D::createWithPixels("fog", 2, 2, pixels);
  ASSERT_NE(texture, nullptr);
  textures.addTexture("fog", texture);
  EXPECT_EQ(textures.getTextureForKey("fog"), texture);
  EXPECT_EQ(texture->pixelAt(0, 0).a, 255);
  const uint8_t red[4] = {255, 0, 0, 128};
  // The numbers after the data are x, y, width and height, so this writes the one pixel at (1, 1).
  // Two lines down x is 2, outside a texture 2 pixels wide, and the update is refused.
  EXPECT_TRUE(texture->updateWithData(red, 1, 1, 1, 1));
  EXPECT_EQ(texture->pixelAt(1, 1), engine::Color4B(255, 0, 0, 128));
  EXPECT_FALSE(texture->updateWithData(red, 2, 0, 1, 1));
  // Reading outside the picture gives transparent black rather than an error.
  EXPECT_EQ(texture->pixelAt(5, 5), engine::Color4B(0, 0, 0, 0));
  // The byte count must match the size: 2 by 2 needs 16 bytes and 3 are given, so no texture is
  // made.
  EXPECT_EQ(engine::Texture2D::createWithPixels("bad", 2, 2, std::vector<uint8_t>(3)), nullptr);
}

TEST(ImageHeaderTest, ReadsPngAndJpegSizesAndRefusesTruncatedHeaders) {
  int width = 0, height = 0;
  const std::string png = pngHeader(300, 200);
  EXPECT_TRUE(engine::ImageHeader::readSize(reinterpret_cast<const uint8_t*>(png.data()), png.size(), &width, &height));
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 200);
  // Twenty bytes end right after the width, which fills bytes 16 to 19. The height is missing and
  // the header must be refused.
  EXPECT_FALSE(engine::ImageHeader::readSize(reinterpret_cast<const uint8_t*>(png.data()), 20, &width, &height));
  // A complete header with a zero dimension is refused too.
  const std::string zero = pngHeader(0, 10);
  EXPECT_FALSE(engine::ImageHeader::readSize(reinterpret_cast<const uint8_t*>(zero.data()), zero.size(), &width, &height));

  // SOI, an APP0 segment of 4 bytes, SOF0 with height 7 and width 9.
  const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0,
                          0x00, 0x0B, 0x08, 0x00, 0x07, 0x00, 0x09, 0x01, 0x01, 0x11, 0x00};
  // The reader has to step over the APP0 segment by its length, which counts its own two bytes, to
  // reach SOF0. There the height is stored before the width.
  EXPECT_TRUE(engine::ImageHeader::readSize(jpeg, sizeof(jpeg), &width, &height));
  EXPECT_EQ(width, 9);
  EXPECT_EQ(height, 7);
  // Twelve bytes stop after the SOF0 length field, before the height and width.
  EXPECT_FALSE(engine::ImageHeader::readSize(jpeg, 12, &width, &height));
}

}  // namespace
