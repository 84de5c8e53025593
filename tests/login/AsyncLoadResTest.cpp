// Background loading of the sprite-sheet groups of "csv/AsyncLoadRes.csv":
// the table's rows, a tracked group's progress and single done, a second
// request done at once, an untracked request that keeps nothing, an unlisted
// group, and a release of only the textures that arrived.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "login/AsyncLoadRes.h"
#include "support/FrameStepping.h"
#include "support/TempDir.h"

namespace {

// The first 33 bytes of a PNG: signature and IHDR chunk, enough for the cache.
std::string pngHeader(uint32_t width, uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  const auto be32 = [&bytes](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
  };
  be32(13);
  bytes += "IHDR";
  be32(width);
  be32(height);
  bytes += std::string("\x08\x06\x00\x00\x00", 5);
  be32(0);
  return bytes;
}

std::string sheet(const std::string& frame) {
  return R"({"format": "ironvale-sheet", "version": 1, "texture": "unused.png", "frames": {")" + frame +
         R"(": {"rect": [0, 0, 8, 8]}}})";
}

class AsyncLoadResTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = files().getSearchPaths();
    files().setSearchPaths({dir_.path()});
    dir_.write("hall/a.plist", sheet("a_0.png"));
    dir_.write("hall/a.pvr.ccz", pngHeader(16, 16));
    dir_.write("hall/b.plist", sheet("b_0.png"));
    dir_.write("hall/b.pvr.ccz", pngHeader(16, 16));
    dir_.write("csv/AsyncLoadRes.csv",
               "hall,hall/a.plist,\n"
               "hall,hall/b.plist,\n"
               "lost,hall/missing.plist,\n"
               "one comma,x.plist\n"
               "four,c,d,e\n"
               "\n"
               "tail,no line break,");
  }
  void TearDown() override {
    Singleton<AsyncLoadRes>::singletonClearFunc();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
    files().setSearchPaths(saved_);
  }
  static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
  // Runs the main-thread queue until `done` holds: the loads of a group are
  // one short piece of work, so the wait has the lone event's bound.
  static bool pumpUntil(const std::function<bool()>& done) {
    return testsupport::stepFramesUntil(done, testsupport::nothingToWatch(), testsupport::kLoneEventLimit);
  }
  static void settle() {
    for (int turn = 0; turn < 50; ++turn) {
      engine::Director::getInstance()->step(0.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  testsupport::TempDir dir_;
  std::vector<std::string> saved_;
};

TEST_F(AsyncLoadResTest, TheTableKeepsGroupFileRowsInOrder) {
  AsyncLoadRes& loads = *AsyncLoadRes::instance(true);
  EXPECT_EQ(loads.getPackItem("hall"), (std::vector<std::string>{"hall/a.plist", "hall/b.plist"}));
  EXPECT_TRUE(loads.getPackItem("one comma").empty()) << "a line with one comma is skipped";
  EXPECT_EQ(loads.getPackItem("four"), (std::vector<std::string>{"c,d"})) << "the middle columns are one file";
  EXPECT_TRUE(loads.getPackItem("tail").empty()) << "a last line without a line break is no row";
  EXPECT_EQ(AsyncLoadRes::trimString(" \t x y\r\n"), "x y");
  EXPECT_EQ(AsyncLoadRes::trimString(" \n"), "");
}

TEST_F(AsyncLoadResTest, ATrackedGroupReportsEachSheetThenDoneOnceAndStaysLoaded) {
  AsyncLoadRes& loads = *AsyncLoadRes::instance(true);
  std::vector<std::string> calls;
  loads.asyncLoadRes(
      "hall", [&](std::string group) { calls.push_back("done " + group); },
      [&](std::string group, int loaded, int total) {
        calls.push_back(group + " " + std::to_string(loaded) + "/" + std::to_string(total));
      },
      true);
  ASSERT_TRUE(pumpUntil([&] { return calls.size() == 3; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"hall 1/2", "hall 2/2", "done hall"}));
  EXPECT_NE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName("b_0.png"), nullptr);
  engine::Texture2D* texture = engine::TextureCache::getInstance().getTextureForKey("hall/a.pvr.ccz");
  ASSERT_NE(texture, nullptr);
  const int held = texture->getReferenceCount();

  // Asked again: done at once.
  int again = 0;
  loads.asyncLoadRes("hall", [&](std::string) { ++again; }, nullptr, true);
  EXPECT_EQ(again, 1);

  loads.releaseRes("hall");
  EXPECT_EQ(texture->getReferenceCount(), held - 1);
  EXPECT_EQ(AsyncLoadRes::m_infoList.count("hall"), 0u);
  loads.releaseRes("hall");  // not listed: ignored
  EXPECT_EQ(texture->getReferenceCount(), held - 1);
}

TEST_F(AsyncLoadResTest, AnUntrackedOrUnlistedGroupKeepsNothing) {
  AsyncLoadRes& loads = *AsyncLoadRes::instance(true);
  int calls = 0;
  loads.asyncLoadRes("hall", [&](std::string) { ++calls; }, [&](std::string, int, int) { ++calls; }, false);
  EXPECT_EQ(AsyncLoadRes::m_infoList.count("hall"), 0u);
  settle();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine::SpriteFrameCache::getInstance().getSpriteFrameByName("a_0.png"), nullptr);

  int unlisted = 0;
  loads.asyncLoadRes("none", [&](std::string) { ++unlisted; }, nullptr, true);
  EXPECT_EQ(unlisted, 1);
  EXPECT_EQ(AsyncLoadRes::m_infoList.count("none"), 0u);

  // A sheet whose texture cannot be loaded counts as arrived, with a log
  // line, so the group ends; it holds no texture.
  int lost = 0;
  std::vector<int> counts;
  loads.asyncLoadRes("lost", [&](std::string) { ++lost; },
                     [&](std::string, int loaded, int total) { counts = {loaded, total}; }, true);
  settle();
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(counts, (std::vector<int>{1, 1}));
  ASSERT_EQ(AsyncLoadRes::m_infoList.count("lost"), 1u);
  EXPECT_TRUE(AsyncLoadRes::m_infoList["lost"].loaded.empty());
}

}  // namespace
