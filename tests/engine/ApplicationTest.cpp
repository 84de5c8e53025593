// The application object the platform drives, the device facts it reads, the
// director's purge of unused caches, and the resource root of packaged content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "support/TempDir.h"

namespace {

// Logs the calls the platform makes into the application, so that a test can compare their order.
class RecordingApplication : public engine::Application {
 public:
  void initGLContextAttrs() override {
    calls.push_back("attributes");
    // Changes one field and leaves the others at their defaults, which lets the test tell an
    // override from a default.
    engine::GLContextAttrs attributes;
    attributes.depthBits = 16;
    setGLContextAttrs(attributes);
  }
  bool applicationDidFinishLaunching() override {
    calls.push_back("launched");
    return launches;
  }
  void applicationDidEnterBackground() override { calls.push_back("background"); }
  void applicationWillEnterForeground() override { calls.push_back("foreground"); }

  std::vector<std::string> calls;
  // The answer given to the launch; run() returns it to its caller.
  bool launches = true;
};

// The application registers itself when constructed and withdraws when destroyed, hence the inner
// block. The first check needs a process in which no other application is alive.
TEST(ApplicationTest, OneObjectTheAttributesBeforeTheLaunch) {
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
  {
    RecordingApplication app;
    EXPECT_EQ(engine::Application::getInstance(), &app);
    EXPECT_TRUE(app.run());
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attributes", "launched"}));
    EXPECT_EQ(engine::Application::getGLContextAttrs().depthBits, 16);
    // Not set by the application, so this is the default that came through beside the changed
    // depth.
    EXPECT_EQ(engine::Application::getGLContextAttrs().stencilBits, 8);
    app.launches = false;
    EXPECT_FALSE(app.run());

    engine::Device::setLanguageCode("fr");
    EXPECT_EQ(app.getCurrentLanguageCode(), "fr");
    engine::Device::setLanguageCode("");
    EXPECT_EQ(app.getCurrentLanguageCode(), engine::Device::kDefaultLanguageCode);
  }
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
  // The attributes are static and outlive the application, so the defaults are put back for
  // whatever runs next.
  engine::Application::setGLContextAttrs(engine::GLContextAttrs());
}

class DirectorPurgeTest : public EngineTest {};

TEST_F(DirectorPurgeTest, UnusedFramesAndTexturesGoFramesInUseStay) {
  testsupport::TempDir folder;
  // The length is passed because the bytes include zeros; a string built from the bare literal
  // would end at the first one.
  folder.write("pic.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x04\x08\x06\0\0\0\0\0\0\0", 33));
  engine::TextureCache& textures = engine::TextureCache::getInstance();
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  ASSERT_NE(textures.addImage(folder.file("pic.png")), nullptr);
  ASSERT_TRUE(frames.addSpriteFramesWithText(
      R"({"format": "ironvale-sheet", "version": 1, "frames": {"a.png": {"rect": [0, 0, 4, 4]},
                                                               "b.png": {"rect": [0, 0, 2, 2]}}})",
      "purge.plist", nullptr));
  // Drops the temporary references left by loading. Without this the purge would find the frames
  // and the texture still referenced and take them for used.
  engine::AutoreleasePool::getInstance().drain();
  // Holds b.png from outside the cache, which makes it the frame in use, while a.png is referenced
  // by nothing but the cache.
  engine::RefPtr<engine::SpriteFrame> held(frames.getSpriteFrameByName("b.png"));

  director().purgeCachedData();
  EXPECT_EQ(frames.getSpriteFrameByName("a.png"), nullptr);
  EXPECT_EQ(frames.getSpriteFrameByName("b.png"), held.get());
  EXPECT_EQ(textures.getTextureForKey(folder.file("pic.png")), nullptr);
  // Let go before the cache is emptied, so that no frame of this test stays behind in the shared
  // cache.
  held.reset();
  frames.removeSpriteFrames();
}

// FileUtils is a single shared object, so its search paths are saved before each test and put back
// after it, along with the resource root.
class ResourceRootTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = files().getSearchPaths(); }
  void TearDown() override {
    files().setDefaultResourceRootPath("");
    files().setSearchPaths(saved_);
  }
  static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }

  testsupport::TempDir assets_;
  testsupport::TempDir downloads_;
  std::vector<std::string> saved_;
};

TEST_F(ResourceRootTest, RelativePathsLieUnderTheRootWhichIsSearchedLast) {
  assets_.write("img_zh/languageImage.plist", "packaged sheet");
  assets_.write("universal/csv/CFGUnit.data", "packaged table");
  assets_.write("language/zh/language.csv", "packaged texts");
  downloads_.write("Resources/universal/csv/CFGUnit.data", "downloaded table");
  files().setDefaultResourceRootPath(assets_.path());
  // Sets the search order: the downloads folder first, then the two relative entries under the
  // packaged root, then the root itself. CFGUnit.data exists in both the first and the second
  // place, so the text that is read shows which one won.
  files().setSearchPaths({downloads_.path() + "Resources/universal", "universal", "img_zh"});

  EXPECT_EQ(files().getSearchPaths()[1], "universal/") << "entries are kept as given";
  EXPECT_EQ(files().getStringFromFile("csv/CFGUnit.data"), "downloaded table") << "a download comes first";
  EXPECT_EQ(files().getStringFromFile("languageImage.plist"), "packaged sheet");
  EXPECT_EQ(files().getStringFromFile("language/zh/language.csv"), "packaged texts") << "the root itself, last";
  // A name found nowhere gives an empty string rather than a guessed path.
  EXPECT_EQ(files().fullPathForFilename("missing.txt"), "");

  files().setDefaultResourceRootPath("");
  // The same name was found a few lines above, so a lookup result remembered across the change of
  // root would make this fail.
  EXPECT_EQ(files().fullPathForFilename("languageImage.plist"), "") << "relative to the working folder again";
}

}  // namespace
