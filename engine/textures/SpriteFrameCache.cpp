/*
 * Loads JSON sheets into a table of named frames and remembers which sheet each frame came from.
 * The public loaders return early for a sheet already loaded; otherwise the text goes to
 * loadSheet, which checks it and fills the tables. Replacing or removing single frames goes
 * through forgetFrame, which also takes the loaded mark off the sheet, so that loading it again
 * can restore what was lost.
 */
#include "engine/textures/SpriteFrameCache.h"

#include <cmath>

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kTag = "SpriteFrameCache";
constexpr const char* kFormat = "ironvale-sheet";
constexpr float kLargest = 65536.0f;

// Needs exactly `count` finite numbers of magnitude up to kLargest. On failure `out` may already
// be partly written, so callers must put their defaults back.
bool readNumbers(const rapidjson::Value& value, size_t count, float* out) {
  if (!value.IsArray() || value.Size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!value[static_cast<rapidjson::SizeType>(i)].IsNumber()) return false;
    const double number = value[static_cast<rapidjson::SizeType>(i)].GetDouble();
    if (!std::isfinite(number) || std::fabs(number) > kLargest) return false;
    out[i] = static_cast<float>(number);
  }
  return true;
}

// Keeps the slash: "ui/main.json" gives "ui/", and a bare "main.json" gives an empty string.
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string defaultTexturePath(const std::string& sheetPath) {
  const size_t dot = sheetPath.find_last_of('.');
  const size_t slash = sheetPath.find_last_of('/');
  // A dot before the last slash belongs to a folder, not an extension: "ui.v2/main" becomes
  // "ui.v2/main.png", while "ui/main.json" becomes "ui/main.png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return sheetPath + ".png";
  return sheetPath.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static SpriteFrameCache cache(TextureCache::getInstance());
  return cache;
}

SpriteFrameCache::SpriteFrameCache(TextureCache& textures) : textures_(textures) {}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetPath) {
  return addSpriteFramesWithFile(sheetPath, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetPath, const std::string& texturePath) {
  // For a loaded sheet the texture argument is not looked at, so a second call cannot change the
  // picture.
  if (isSpriteFramesWithFileLoaded(sheetPath)) return true;
  std::string text;
  return readSheet(sheetPath, &text) && loadSheet(sheetPath, text, nullptr, texturePath);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetPath, Texture2D* texture) {
  if (isSpriteFramesWithFileLoaded(sheetPath)) return true;
  std::string text;
  return readSheet(sheetPath, &text) && loadSheet(sheetPath, text, texture, std::string());
}

bool SpriteFrameCache::readSheet(const std::string& sheetPath, std::string* text) {
  FileUtils& files = FileUtils::getInstance();
  // Asked first, so the file layer's own not-found line does not repeat either.
  if (!sheetPath.empty() && files.isFileExist(sheetPath) && files.getContents(sheetPath, text)) return true;
  // The insert succeeds only the first time a path is seen, so each missing sheet is logged once.
  if (reportedMissing_.insert(sheetPath).second) IV_LOGD(kTag, "sheet \"%s\" is missing", sheetPath.c_str());
  return false;
}

bool SpriteFrameCache::addSpriteFramesWithText(const std::string& text, const std::string& sheetName,
                                               Texture2D* texture) {
  if (isSpriteFramesWithFileLoaded(sheetName)) return true;
  return loadSheet(sheetName, text, texture, std::string());
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& sheetPath) const {
  return loadedSheets_.count(sheetPath) != 0;
}

bool SpriteFrameCache::loadSheet(const std::string& sheetKey, const std::string& text, Texture2D* texture,
                                 const std::string& texturePath) {
  rapidjson::Document document;
  std::string error;
  if (!JsonReader::parse(text, document, &error)) {
    IV_LOGW(kTag, "sheet \"%s\" is not JSON: %s", sheetKey.c_str(), error.c_str());
    return false;
  }
  if (!document.IsObject()) {
    IV_LOGW(kTag, "sheet \"%s\" is not a JSON object", sheetKey.c_str());
    return false;
  }
  const auto format = document.FindMember("format");
  if (format == document.MemberEnd() || !format->value.IsString() || std::string(format->value.GetString()) != kFormat) {
    IV_LOGW(kTag, "sheet \"%s\" is not in the \"%s\" format", sheetKey.c_str(), kFormat);
    return false;
  }
  const auto frames = document.FindMember("frames");
  if (frames == document.MemberEnd() || !frames->value.IsObject()) {
    IV_LOGW(kTag, "sheet \"%s\" has no \"frames\" object", sheetKey.c_str());
    return false;
  }

  std::string textureName = texturePath;
  if (!texture && textureName.empty()) {
    const auto named = document.FindMember("texture");
    textureName = named != document.MemberEnd() && named->value.IsString()
                      ? folderOf(sheetKey) + named->value.GetString()
                      : defaultTexturePath(sheetKey);
  }
  // A sheet may come without its picture (content without art): its frames
  // then exist without a texture, which is not worth a warning.
  if (!texture && FileUtils::getInstance().isFileExist(textureName)) texture = textures_.addImage(textureName);
  const std::string textureKey = texture ? texture->getKey() : textureName;

  // When a sheet is read again after losing a frame, this list still holds the surviving names.
  // The check against frames_ below keeps them from being listed twice.
  std::vector<std::string>& names = framesOfSheet_[sheetKey];
  for (auto entry = frames->value.MemberBegin(); entry != frames->value.MemberEnd(); ++entry) {
    const std::string name = entry->name.GetString();
    const rapidjson::Value& value = entry->value;
    float rect[4], offset[2] = {0, 0}, source[2];
    // Members are looked up only in an object (a value of another kind has no end of members).
    const rapidjson::Value* rectValue = nullptr;
    if (value.IsObject()) {
      const auto rectMember = value.FindMember("rect");
      if (rectMember != value.MemberEnd()) rectValue = &rectMember->value;
    }
    if (!rectValue || !readNumbers(*rectValue, 4, rect) || rect[2] < 0 || rect[3] < 0) {
      IV_LOGW(kTag, "sheet \"%s\": frame \"%s\" has no valid \"rect\"; skipped", sheetKey.c_str(), name.c_str());
      continue;
    }
    // A valid rectangle means `value` is an object, so the lookups from here on are allowed.
    const auto rotatedMember = value.FindMember("rotated");
    const bool rotated = rotatedMember != value.MemberEnd() && rotatedMember->value.IsBool() &&
                         rotatedMember->value.GetBool();
    const auto offsetMember = value.FindMember("offset");
    // Both numbers are reset because a failed read can leave the first one set: [5, "x"] writes 5
    // before it fails.
    if (offsetMember != value.MemberEnd() && !readNumbers(offsetMember->value, 2, offset)) offset[0] = offset[1] = 0;
    const auto sourceMember = value.FindMember("sourceSize");
    // Without a usable source size the frame counts as untrimmed: a rectangle of [10, 20, 40, 30]
    // gives an original size of 40x30.
    if (sourceMember == value.MemberEnd() || !readNumbers(sourceMember->value, 2, source) || source[0] < 0 ||
        source[1] < 0) {
      source[0] = rect[2];
      source[1] = rect[3];
    }
    // The skipped name is not listed under this sheet either, so removing this sheet leaves the
    // earlier frame alone.
    if (frames_.count(name) != 0) continue;  // a frame already known (and perhaps in use) stays
    SpriteFrame* frame = SpriteFrame::create(texture, textureKey, Rect(rect[0], rect[1], rect[2], rect[3]), rotated,
                                             Vec2(offset[0], offset[1]), Size(source[0], source[1]));
    if (!frame) continue;
    frames_[name] = frame;
    sheetOfFrame_[name] = sheetKey;
    names.push_back(name);
  }
  // The sheet counts as loaded even if some entries were skipped.
  loadedSheets_.insert(sheetKey);
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame || name.empty()) return;
  // Cuts the name's tie to its sheet, so removing that sheet later does not take the new frame
  // with it.
  forgetFrame(name);
  frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  const auto found = frames_.find(name);
  return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::forgetFrame(const std::string& name) {
  frames_.erase(name);
  const auto sheet = sheetOfFrame_.find(name);
  if (sheet == sheetOfFrame_.end()) return;
  // The sheet is no longer complete, so it must not count as loaded.
  loadedSheets_.erase(sheet->second);
  auto& names = framesOfSheet_[sheet->second];
  for (auto it = names.begin(); it != names.end(); ++it) {
    if (*it == name) {
      names.erase(it);
      break;
    }
  }
  // Erased last, because the steps above still read the sheet's key through this iterator.
  sheetOfFrame_.erase(sheet);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { forgetFrame(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetPath) {
  const auto sheet = framesOfSheet_.find(sheetPath);
  if (sheet != framesOfSheet_.end()) {
    // Copied because forgetFrame erases from the very list being walked.
    const std::vector<std::string> names = sheet->second;
    for (const std::string& name : names) forgetFrame(name);
    framesOfSheet_.erase(sheetPath);
  }
  // A sheet that added no frames never reaches forgetFrame, so its mark is cleared here.
  loadedSheets_.erase(sheetPath);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  std::vector<std::string> unused;
  for (const auto& entry : frames_) {
    // A count of one is the cache's own reference; a sprite showing the frame holds another. Names
    // are gathered first because erasing during the walk would invalidate the iterator.
    if (entry.second->getReferenceCount() == 1) unused.push_back(entry.first);
  }
  for (const std::string& name : unused) forgetFrame(name);
}

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  sheetOfFrame_.clear();
  framesOfSheet_.clear();
  loadedSheets_.clear();
}

}  // namespace engine
