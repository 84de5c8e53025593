/*
 * Turns a text table into lists of sheets per group and asks the texture cache for the texture of
 * each sheet. A tracked request is recorded in the static map, and each arriving texture looks its
 * group up there, adds itself to the loaded or failed list and reports the count. The loading
 * callbacks capture only names, never the manager, so a texture that arrives after its group was
 * released finds no record and does nothing. Releasing gives back the one reference taken for each
 * loaded sheet.
 */
#include "login/AsyncLoadRes.h"

#include "engine/platform/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/base/Log.h"
#include "foundation/StrUtils.h"

std::unordered_map<std::string, AsyncLoadRes::AsyncInfo> AsyncLoadRes::m_infoList;

namespace {

constexpr const char* kTag = "AsyncLoadRes";
constexpr const char* kSheetSuffix = ".plist";
constexpr const char* kTextureSuffix = ".pvr.ccz";

// The result is also the cache key, so loading and releasing must both go through here:
// "ui/hall.plist" becomes "ui/hall.pvr.ccz".
std::string textureOf(const std::string& sheet) { return StrUtils::replace(sheet, kSheetSuffix, kTextureSuffix); }

}  // namespace

AsyncLoadRes::AsyncLoadRes() {
  // Without the table file every group is unknown, and a request for one is done at once.
  engine::FileUtils& files = engine::FileUtils::getInstance();
  if (files.isFileExist(kTableFile)) readTable(files.getStringFromFile(kTableFile));
}

AsyncLoadRes::~AsyncLoadRes() { releaseRes(); }

std::string AsyncLoadRes::trimString(const std::string& text) {
  const char* const blanks = " \n\r\t";
  const size_t first = text.find_first_not_of(blanks);
  // Text made only of blanks has no first character to keep; going on would hand substr a start
  // past the end, which throws.
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void AsyncLoadRes::readTable(const std::string& table) {
  size_t start = 0;
  // The trim also takes the carriage return off tables with Windows line ends.
  // "hall,ui/hall.plist,1" is cut at its last comma to "hall,ui/hall.plist", then split at the
  // first into group and sheet. A row with fewer than two commas is skipped; with more than two,
  // the extra ones stay in the sheet name. Rows of one group need not be adjacent, and their order
  // is kept.
  for (size_t end = table.find('\n'); end != std::string::npos; start = end + 1, end = table.find('\n', start)) {
    std::string line = trimString(table.substr(start, end - start));
    const size_t last = line.rfind(',');
    if (last == std::string::npos) continue;
    line.erase(last);
    const size_t first = line.find(',');
    if (first == std::string::npos) continue;
    packItems_[line.substr(0, first)].push_back(line.substr(first + 1));
  }
}

std::vector<std::string> AsyncLoadRes::getPackItem(const std::string& group) const {
  const auto found = packItems_.find(group);
  return found == packItems_.end() ? std::vector<std::string>() : found->second;
}

void AsyncLoadRes::asyncLoadRes(const std::string& group, Done done, Progress progress, bool tracked) {
  if (m_infoList.count(group) != 0) {
    if (done) done(group);
    return;
  }
  std::vector<std::string> files = getPackItem(group);
  // An unknown group is done without being registered, as no texture would ever arrive to end it.
  if (files.empty()) {
    if (done) done(group);
    return;
  }
  AsyncInfo& info = m_infoList[group];
  info.group = group;
  info.done = std::move(done);
  info.progress = std::move(progress);
  info.toLoad = std::move(files);
  info.tracked = tracked;
  drive(group);
}

void AsyncLoadRes::drive(const std::string& group) {
  const auto found = m_infoList.find(group);
  if (found == m_infoList.end()) return;
  // A copy, because the record may be erased on the next line while the list is still needed.
  const std::vector<std::string> files = found->second.toLoad;
  // With the record gone before the first request, the callbacks of an untracked group find
  // nothing: no frames are added, no reference is taken, and neither done nor progress runs.
  if (!found->second.tracked) m_infoList.erase(found);
  for (const std::string& file : files) asyncLoad(group, file);
}

void AsyncLoadRes::asyncLoad(const std::string& group, const std::string& file) {
  engine::TextureCache::getInstance().addImageAsync(textureOf(file), [group, file](engine::Texture2D* texture) {
    const auto found = m_infoList.find(group);
    if (found == m_infoList.end()) return;
    AsyncInfo& info = found->second;
    if (texture) {
      engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(file, texture);
      // The group's own reference keeps the texture alive until releaseRes(group) gives it back;
      // only files in the loaded list hold one.
      texture->retain();
      info.loaded.push_back(file);
    } else {
      // Counted as arrived, so that the group always ends; the sheet is
      // loaded on demand when a screen needs it.
      IV_LOGW(kTag, "the texture of %s could not be loaded; it is not preloaded", file.c_str());
      info.failed.push_back(file);
    }
    // Failed sheets count too: with three sheets of which the second fails, progress still reports
    // 1, 2 and 3 of 3, and done follows the last.
    const int loaded = static_cast<int>(info.loaded.size() + info.failed.size());
    const int total = static_cast<int>(info.toLoad.size());
    // Copies: a callback may release the group.
    const Progress progress = info.progress;
    const Done done = info.done;
    if (progress) progress(group, loaded, total);
    if (loaded == total && done) done(group);
  });
}

void AsyncLoadRes::releaseRes(const std::string& group) {
  const auto found = m_infoList.find(group);
  if (found == m_infoList.end()) return;
  engine::TextureCache& textures = engine::TextureCache::getInstance();
  for (const std::string& file : found->second.loaded) {
    // The cache may no longer know the texture under this key; then there is nothing to look up
    // and the file is passed over.
    if (engine::Texture2D* texture = textures.getTextureForKey(textureOf(file))) texture->release();
  }
  m_infoList.erase(found);
}

void AsyncLoadRes::releaseRes() {
  // The names are copied first because each releaseRes(group) erases its entry, which would
  // invalidate an iterator standing on it and the key it refers to.
  std::vector<std::string> groups;
  for (const auto& entry : m_infoList) groups.push_back(entry.first);
  for (const std::string& group : groups) releaseRes(group);
  m_infoList.clear();
}
