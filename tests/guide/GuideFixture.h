#pragma once
// The tutorial table of the guide tests: "tests/guide/fixtures/csv/CFGGuide.csv"
// read in place of the packaged table, and everything put back afterwards.
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGGuide.h"
#include "guide/GuideManage.h"
#include "engine/scene/Scene.h"
#include "support/ScenarioTables.h"
#include "support/ScreenHarness.h"
#include "support/TempDir.h"

namespace guidetest {

class GuideTable {
 public:
  GuideTable() : saved_(engine::FileUtils::getInstance().getSearchPaths()) {
    std::vector<std::string> paths{testsupport::sourceDir() + "/tests/guide/fixtures"};
    paths.insert(paths.end(), saved_.begin(), saved_.end());
    engine::FileUtils::getInstance().setSearchPaths(paths);
    Singleton<GuideManage>::singletonClearFunc();  // a manager of another test's tables
    CFGGuide::array.clear();
    CFGGuide::loaded = false;
    CFGGuide::load(false);
  }
  ~GuideTable() {
    Singleton<GuideManage>::singletonClearFunc();
    engine::AutoreleasePool::getInstance().drain();
    CFGGuide::array.clear();
    CFGGuide::loaded = false;
    engine::FileUtils::getInstance().setSearchPaths(saved_);
  }
  GuideTable(const GuideTable&) = delete;
  GuideTable& operator=(const GuideTable&) = delete;

 private:
  testsupport::HeldTable<CFGGuide> held_;
  std::vector<std::string> saved_;
};

// A text in the rich text's first style (only styled text shows).
inline std::string styled(const std::string& text) { return "#fdc=1#" + text + "#/fdc#"; }

// The overlays' tests: a running screen scene to add them to.
class OverlayTest : public ::testing::Test {
 protected:
  OverlayTest() { screens_.openScreenScene(); }
  template <class T>
  T* add(T* element, int z = 90) {
    EXPECT_NE(element, nullptr);
    if (element) screens_.scene()->addChild(element, z);
    return element;
  }
  testsupport::ScreenHarness screens_;
};

}  // namespace guidetest
