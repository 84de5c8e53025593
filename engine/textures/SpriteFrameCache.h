#pragma once
// Sprite frames by name, filled from sheet files (format: engine/docs/sheets.md).
// Loading a sheet that is already loaded is cheap and changes nothing; a sheet
// that is missing or unreadable is reported (false), never fatal; a missing
// sheet is logged the first time only (content without art asks for the same
// sheets again and again), yet looked for on every load. Frame names are
// matched exactly. Main thread only.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

class TextureCache;

class SpriteFrameCache {
 public:
  // The process-wide cache, over TextureCache::getInstance().
  static SpriteFrameCache& getInstance();

  explicit SpriteFrameCache(TextureCache& textures);

  // True when the sheet is (now) loaded. Its texture is the one the sheet
  // names (or the sheet's path with ".png"); a missing texture leaves the
  // frames without one.
  bool addSpriteFramesWithFile(const std::string& sheetPath);
  bool addSpriteFramesWithFile(const std::string& sheetPath, const std::string& texturePath);
  bool addSpriteFramesWithFile(const std::string& sheetPath, Texture2D* texture);
  // Reads a sheet from text already in memory; `sheetName` names it for
  // `isSpriteFramesWithFileLoaded`.
  bool addSpriteFramesWithText(const std::string& text, const std::string& sheetName, Texture2D* texture);
  bool isSpriteFramesWithFileLoaded(const std::string& sheetPath) const;

  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null when no frame has that name.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;

  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& sheetPath);
  // Drops the frames that nothing else holds. A sheet that loses a frame counts
  // as not loaded, so loading it again restores what is missing.
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();
  size_t frameCount() const { return frames_.size(); }

 private:
  // The sheet's text; false (logged once per sheet) when it is missing.
  bool readSheet(const std::string& sheetPath, std::string* text);
  bool loadSheet(const std::string& sheetKey, const std::string& text, Texture2D* texture,
                 const std::string& texturePath);
  void forgetFrame(const std::string& name);

  TextureCache& textures_;
  std::map<std::string, RefPtr<SpriteFrame>> frames_;
  std::map<std::string, std::string> sheetOfFrame_;           // frame name -> sheet
  std::map<std::string, std::vector<std::string>> framesOfSheet_;
  std::set<std::string> loadedSheets_;
  std::set<std::string> reportedMissing_;
};

}  // namespace engine
