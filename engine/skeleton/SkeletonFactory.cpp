/*
 * Keeps the loaded skeleton data by name, builds displays from it and drives them from one
 * scheduled clock. Loading, building and playing each call ensureClock, so the timer comes back if
 * the scheduler has lost it. Displays add and remove themselves through attach and detach, and the
 * list holds plain pointers. Skeleton data is shared with the displays, so removing it here does
 * not take it from those already built.
 */
#include "engine/skeleton/SkeletonFactory.h"

#include <algorithm>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/ArmatureDisplay.h"

namespace engine {
namespace {

constexpr const char* kTag = "Skeleton";

// The scheduler needs an object to own the clock timer.
class ClockOwner : public Object {
 public:
  ClockOwner() = default;
};

// Set only while the factory object exists. The static attach and detach test it instead of
// calling getInstance, which at process exit could return an object already destroyed.
SkeletonFactory* liveFactory = nullptr;

}  // namespace

SkeletonFactory& SkeletonFactory::getInstance() {
  static SkeletonFactory factory;
  return factory;
}

SkeletonFactory::SkeletonFactory() {
  Object* owner = new ClockOwner();
  clockOwner_ = owner;
  // The RefPtr holds its own reference by now, so the one from new is given up and clockOwner_ is
  // the sole owner.
  owner->release();
  liveFactory = this;
}

SkeletonFactory::~SkeletonFactory() { liveFactory = nullptr; }

void SkeletonFactory::attach(ArmatureDisplay* display) {
  if (liveFactory) liveFactory->displays_.push_back(display);
}

void SkeletonFactory::detach(ArmatureDisplay* display) {
  if (!liveFactory) return;
  std::vector<ArmatureDisplay*>& displays = liveFactory->displays_;
  // The list does not retain its displays, so a dying display must leave it before its memory
  // goes. Removing one that was not attached changes nothing.
  displays.erase(std::remove(displays.begin(), displays.end(), display), displays.end());
}

void SkeletonFactory::ensureClock() {
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  // A second timer would advance the displays twice per frame.
  if (scheduler->isScheduled(kClockKey, clockOwner_.get())) return;
  scheduler->schedule([this](float dt) { advanceTime(dt); }, clockOwner_.get(), 0.0f, false, kClockKey);
}

bool SkeletonFactory::loadSkeletonData(const std::string& path, const std::string& dataName, float /*scale*/) {
  ensureClock();
  std::string text;
  if (!FileUtils::getInstance().getContents(path, &text)) {
    IV_LOGW(kTag, "skeleton file \"%s\" is missing", path.c_str());
    return false;
  }
  auto data = std::make_shared<SkeletonData>();
  std::string error;
  // Parsing fills a fresh object, so a refused file leaves the registered data untouched.
  if (!SkeletonData::parse(text, *data, error)) {
    IV_LOGW(kTag, "skeleton file \"%s\" is refused: %s", path.c_str(), error.c_str());
    return false;
  }
  const std::string name = dataName.empty() ? data->name : dataName;
  if (name.empty()) {
    IV_LOGW(kTag, "skeleton file \"%s\" has no data name", path.c_str());
    return false;
  }
  // Checked after parsing, so a missing or malformed file gives false even when the name is
  // already loaded.
  if (skeletons_.count(name) != 0) return true;
  // Makes the stored name match the key, so a display's getDataName gives a name the factory can
  // look up.
  data->name = name;
  skeletons_[name] = data;
  return true;
}

bool SkeletonFactory::loadTextureAtlasData(const std::string& path, const std::string& dataName, float /*scale*/) {
  std::string text;
  if (!FileUtils::getInstance().getContents(path, &text)) return false;
  rapidjson::Document document;
  std::string error;
  if (!JsonReader::parse(text, document, &error)) {
    IV_LOGW(kTag, "texture atlas \"%s\" is not JSON: %s", path.c_str(), error.c_str());
    return false;
  }
  if (!document.IsObject()) {
    IV_LOGW(kTag, "texture atlas \"%s\" is not a JSON object", path.c_str());
    return false;
  }
  // Only a count is kept, not the atlas contents. A new name starts at 0, so loading two files
  // under it gives 2.
  ++atlases_[dataName];
  return true;
}

size_t SkeletonFactory::textureAtlasCount(const std::string& dataName) const {
  const auto found = atlases_.find(dataName);
  return found == atlases_.end() ? 0 : found->second;
}

std::shared_ptr<const SkeletonData> SkeletonFactory::getSkeletonData(const std::string& dataName) const {
  const auto found = skeletons_.find(dataName);
  return found == skeletons_.end() ? nullptr : found->second;
}

ArmatureDisplay* SkeletonFactory::buildArmatureDisplay(const std::string& armatureName, const std::string& dataName) {
  ensureClock();
  const std::shared_ptr<const SkeletonData> data = getSkeletonData(dataName);
  if (!data) {
    IV_LOGW(kTag, "no skeleton data \"%s\"", dataName.c_str());
    return nullptr;
  }
  ArmatureDisplay* display = ArmatureDisplay::create(data, armatureName);
  if (!display) IV_LOGW(kTag, "skeleton data \"%s\" has no armature \"%s\"", dataName.c_str(), armatureName.c_str());
  return display;
}

void SkeletonFactory::removeSkeletonData(const std::string& dataName) { skeletons_.erase(dataName); }

void SkeletonFactory::removeTextureAtlasData(const std::string& dataName) { atlases_.erase(dataName); }

// Leaves the display list and the clock alone, so displays already built go on playing.
void SkeletonFactory::clear() {
  skeletons_.clear();
  atlases_.clear();
}

void SkeletonFactory::advanceTime(float dt) {
  // A display may die or be built during another's callbacks: move on those
  // alive now, checking each is still alive before its turn.
  const std::vector<ArmatureDisplay*> displays = displays_;
  // Goes through the copy, so a display built during this pass first moves on the next one. The
  // search compares pointers without dereferencing them, which matters when a display in the copy
  // has died.
  for (ArmatureDisplay* display : displays) {
    if (std::find(displays_.begin(), displays_.end(), display) != displays_.end()) display->advanceTime(dt);
  }
}

}  // namespace engine
