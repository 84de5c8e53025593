// The rich text's commit: a chat line as the hall's chat list makes one, a
// 2,000-character text with styles, pictures and wrapping, and the same
// string committed again (which must rebuild nothing). Allocations per
// commit are reported beside the time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchAllocations.h"
#include "Common/component/EfRichText.h"
#include "Common/component/EfRichTextMarkup.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"

namespace {

std::string chatLine(int index) {
  char line[256];
  std::snprintf(line, sizeof line, "#fdc=160##fdc=162#[IV] Ana%d:#/fdc# %s#/fdc#", index,
                EfRichText::escapePlayerText("meet at the bridge, #3 gate #img=101#").c_str());
  return line;
}

// About 2,000 characters: runs of three styles, Latin and wide characters, a
// picture every few runs and a touchable word.
std::string longText() {
  std::string text;
  int runs = 0;
  while (text.size() < 2600) {
    text += "#fdc=" + std::to_string(runs % 3 == 0 ? 160 : runs % 3 == 1 ? 162 : 8) + "#";
    text += "The bridge holds until dawn, ";
    text += "\xE5\x9F\x8E\xE5\xA0\xA1\xE5\xAE\x88\xE4\xBD\x8F ";
    if (runs % 4 == 0) text += "#img=" + std::to_string(100 + runs % 67) + "#";
    if (runs % 5 == 0) text += "#evet=1#here#/evet# ";
    text += "#/fdc#";
    ++runs;
  }
  return text;
}

EfRichText* makeText() {
  // The packaged sheets, so the faces are real pictures.
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.setDefaultResourceRootPath(IRONVALE_SOURCE_RESOURCES);
  files.setSearchPaths({"universal", "img_zh"});
  EfRichText* text = EfRichText::create();
  text->setContentSize(engine::Size(600.0f, 800.0f));
  text->setDimension(engine::Size(600.0f, 0.0f));
  return text;
}

void commitEach(benchmark::State& state, const std::string& first, const std::string& second) {
  engine::Director& director = *engine::Director::getInstance();
  EfRichText* text = makeText();
  text->retain();
  bool flip = false;
  uint64_t allocations = 0;
  for (auto _ : state) {
    text->setString(flip ? second : first);
    flip = !flip;
    const uint64_t before = benchalloc::allocations.load();
    text->commitSetting();
    allocations += benchalloc::allocations.load() - before;
    director.drainAutoreleasePool();
  }
  state.counters["allocations/commit"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["lines"] = static_cast<double>(text->getLineCount());
  text->release();
  director.drainAutoreleasePool();
}

void BM_RichTextCommitChatLine(benchmark::State& state) { commitEach(state, chatLine(1), chatLine(2)); }
BENCHMARK(BM_RichTextCommitChatLine);

void BM_RichTextCommit2000Characters(benchmark::State& state) {
  const std::string text = longText();
  commitEach(state, text, text + " ");
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_RichTextCommit2000Characters);

void BM_RichTextCommitSameStringTwice(benchmark::State& state) {
  const std::string line = chatLine(1);
  EfRichText* text = makeText();
  text->retain();
  text->setString(line);
  text->commitSetting();
  for (auto _ : state) {
    text->setString(line);
    text->commitSetting();
  }
  text->release();
  engine::Director::getInstance()->drainAutoreleasePool();
}
BENCHMARK(BM_RichTextCommitSameStringTwice);

void BM_RichTextReadMarkup2000Characters(benchmark::State& state) {
  const std::string text = longText();
  EfRichTextMarkup::Result result;
  for (auto _ : state) {
    EfRichTextMarkup::read(text, result);
    benchmark::DoNotOptimize(result.characters.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RichTextReadMarkup2000Characters);

}  // namespace
