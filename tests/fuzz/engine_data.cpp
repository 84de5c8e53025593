// Fuzzes the engine's readers of art data that arrives with downloaded
// updates: sprite-frame sheets and skeletal animation files. Neither may
// crash, hang or leak on any input; a refused file leaves nothing behind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::MainThreadQueue queue;
  static engine::TextureCache textures(queue);
  static engine::SpriteFrameCache frames(textures);

  const std::string text(reinterpret_cast<const char*>(data), size);
  frames.addSpriteFramesWithText(text, "fuzz.plist", nullptr);
  frames.removeSpriteFrames();
  // What a frame step would free.
  engine::AutoreleasePool::getInstance().drain();

  engine::SkeletonData skeleton;
  std::string error;
  engine::SkeletonData::parse(text, skeleton, error);
  return 0;
}
