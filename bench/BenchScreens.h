#pragma once
// What the benches of screens and lists share: the packaged layouts and
// sheets, the language pack, a writable folder of the bench's own, a running
// scene, and a vertical list laid out as its screen lays it. A bench that
// includes this names the packaged resources (IRONVALE_SOURCE_RESOURCES) in
// bench/CMakeLists.txt.
#include <cstdlib>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/base/View.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableView.h"
#include "foundation/LanguageManager.h"

// The packaged files; lines below `quietBelow` are left out (the art the
// benches' rows name is not all packaged, which debug lines report).
inline void usePackagedFiles(engine::LogLevel quietBelow = engine::LogLevel::Warning) {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.setDefaultResourceRootPath(IRONVALE_SOURCE_RESOURCES);
  files.setSearchPaths({"universal", "img_zh"});
  engine::setLogLevel(quietBelow);
}

// The packaged files and the Chinese language pack.
inline void usePackagedTexts(engine::LogLevel quietBelow = engine::LogLevel::Warning) {
  usePackagedFiles(quietBelow);
  LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
}

// The packaged files and texts, a writable folder of the bench's own under
// /tmp (made once, named after `name`), and a running scene of a phone's size.
inline void useHeadlessScreens(const char* name, engine::LogLevel quietBelow = engine::LogLevel::Warning) {
  usePackagedTexts(quietBelow);
  static std::string writable;
  if (writable.empty()) {
    std::string pattern = std::string("/tmp/ironvale-bench-") + name + "-XXXXXX";
    writable = mkdtemp(pattern.data()) ? pattern + "/" : std::string("/tmp/");
  }
  engine::FileUtils::getInstance().setWritablePath(writable);
  engine::Director& director = *engine::Director::getInstance();
  if (!director.getRunningScene()) {
    director.setView(engine::View::create("bench", engine::Size(1704.0f, 960.0f)));
    director.runWithScene(engine::Scene::create());
    director.step(0.0f);
  }
}

// A list of rows `rowHeight` high filling `view` from the top, as its screen lays it out.
template <class List>
void layOutList(List* list, const engine::Size& view, float rowHeight) {
  list->initTableView(view, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                      nullptr);
  list->setNumOfCellsToShow(view.height / rowHeight);
  list->setDefaultCellSize(engine::Size(view.width, rowHeight));
}
