/*
 * Keeps textures by key, and makes those of picture files from the size in the file header alone.
 * addImage does this on the calling thread. addImageAsync files its completion under a ticket and
 * queues a request; the loader thread reads the header and posts the result to the main-thread
 * queue, where deliver caches the texture and answers. The texture map and the waiting completions
 * have no lock, so the loader thread must not touch them; mutex_ guards the request queue that
 * both threads use.
 */
#include "engine/textures/TextureCache.h"

#include <cstdio>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/ImageHeader.h"

namespace engine {
namespace {

constexpr const char* kTag = "TextureCache";

// Reads only as much of the file as a header needs (a JPEG's frame header may
// follow metadata, so take a generous prefix).
bool readHeaderSize(const std::string& fullPath, int* width, int* height) {
  FILE* file = std::fopen(fullPath.c_str(), "rb");
  if (!file) return false;
  std::vector<uint8_t> bytes(64 * 1024);
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return ImageHeader::readSize(bytes.data(), got, width, height);
}

}  // namespace

TextureCache& TextureCache::getInstance() {
  static TextureCache cache(*Director::getInstance()->getMainThreadQueue());
  return cache;
}

TextureCache::TextureCache(MainThreadQueue& mainThread)
    : mainThread_(mainThread), alive_(std::make_shared<std::atomic<bool>>(true)) {}

TextureCache::~TextureCache() { shutdown(); }

void TextureCache::shutdown() {
  // Cleared first, so a delivery already posted to the main-thread queue finds the flag false and
  // does nothing.
  alive_->store(false);
  {
    // The flag changes under the mutex the loader waits with. Otherwise it could be set between
    // the loader's check and its sleep, the notification would be lost and the join below would
    // hang.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_.store(true);
    requests_.clear();
  }
  wake_.notify_all();
  // Not joinable when no load ever started the thread or an earlier shutdown joined it, so the
  // destructor can call this again after an explicit shutdown.
  if (loader_.joinable()) loader_.join();
  waiting_.clear();
}

std::string TextureCache::keyFor(const std::string& keyOrPath) const {
  // The string is tried as a key first, so a CPU-made texture is found by its name without a file
  // lookup. A name that resolves to no file comes back unchanged.
  if (textures_.count(keyOrPath) != 0) return keyOrPath;
  const std::string fullPath = FileUtils::getInstance().fullPathForFilename(keyOrPath);
  return fullPath.empty() ? keyOrPath : fullPath;
}

Texture2D* TextureCache::textureFromFile(const std::string& path, const std::string& fullPath, int width,
                                         int height) {
  auto found = textures_.find(fullPath);
  if (found != textures_.end()) return found->second.get();
  Texture2D* texture = Texture2D::createWithSize(fullPath, width, height);
  if (!texture) return nullptr;
  textures_[fullPath] = texture;
  IV_LOGD(kTag, "loaded \"%s\" (%d x %d)", path.c_str(), width, height);
  return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
  if (path.empty()) return nullptr;
  const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
  if (fullPath.empty()) {
    IV_LOGW(kTag, "picture \"%s\" is missing", path.c_str());
    return nullptr;
  }
  auto found = textures_.find(fullPath);
  if (found != textures_.end()) return found->second.get();
  int width = 0, height = 0;
  if (!readHeaderSize(fullPath, &width, &height)) {
    IV_LOGW(kTag, "\"%s\" is not a picture this engine can read", path.c_str());
    return nullptr;
  }
  return textureFromFile(path, fullPath, width, height);
}

void TextureCache::addImageAsync(const std::string& path, Completion completion) {
  const uint64_t ticket = nextTicket_++;
  waiting_[ticket] = {path, std::move(completion)};
  Request request{ticket, path, FileUtils::getInstance().fullPathForFilename(path)};
  if (!request.fullPath.empty() && textures_.count(request.fullPath) != 0) {
    // Already cached: still answered on a later turn of the main thread, as
    // every asynchronous completion is.
    Loaded loaded{ticket, path, request.fullPath, 0, 0, true};
    // The task tests the flag through a weak pointer before it uses this, because the cache may be
    // destroyed before the queue runs the task.
    std::weak_ptr<std::atomic<bool>> alive = alive_;
    mainThread_.post([this, alive, loaded] {
      const auto flag = alive.lock();
      if (flag && flag->load()) deliver(loaded);
    });
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(std::move(request));
  }
  startLoaderIfNeeded();
  wake_.notify_one();
}

void TextureCache::startLoaderIfNeeded() {
  if (loader_.joinable() || stopping_.load()) return;
  loader_ = std::thread([this] { loaderLoop(); });
}

void TextureCache::loaderLoop() {
  for (;;) {
    Request request;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_.load() || !requests_.empty(); });
      // Stopping also ends the wait, possibly with an empty queue, so it must be tested before
      // front() is used.
      if (stopping_.load()) return;
      request = std::move(requests_.front());
      requests_.pop_front();
    }
    // The lock is released by now, so a slow disk does not hold up addImageAsync. An unresolved
    // path skips the read and is posted with ok false, so its completion still gets null.
    Loaded loaded{request.ticket, request.path, request.fullPath, 0, 0, false};
    if (!request.fullPath.empty()) loaded.ok = readHeaderSize(request.fullPath, &loaded.width, &loaded.height);
    std::weak_ptr<std::atomic<bool>> alive = alive_;
    mainThread_.post([this, alive, loaded] {
      const auto flag = alive.lock();
      if (flag && flag->load()) deliver(loaded);
    });
  }
}

void TextureCache::deliver(const Loaded& loaded) {
  Texture2D* texture = nullptr;
  if (loaded.ok) {
    // Another load may have cached the same file since this request was queued; its texture is
    // reused rather than replaced.
    auto found = textures_.find(loaded.fullPath);
    texture = found != textures_.end() ? found->second.get()
                                       : textureFromFile(loaded.path, loaded.fullPath, loaded.width, loaded.height);
  } else {
    IV_LOGW(kTag, "asynchronous load of \"%s\" failed", loaded.path.c_str());
  }
  auto waiting = waiting_.find(loaded.ticket);
  if (waiting == waiting_.end()) return;  // unbound meanwhile
  // Taken out of the map before the call, so the completion may start or unbind other loads
  // without disturbing the entry being answered.
  Completion completion = std::move(waiting->second.second);
  waiting_.erase(waiting);
  if (completion) completion(texture);
}

void TextureCache::unbindImageAsync(const std::string& path) {
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (it->second.first == path) {
      it = waiting_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::unbindAllImageAsync() { waiting_.clear(); }

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
  if (!texture || key.empty()) return;
  textures_[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& keyOrPath) const {
  const auto found = textures_.find(keyFor(keyOrPath));
  return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the map's own reference.
    if (it->second->getReferenceCount() == 1) {
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeTexture(const Texture2D* texture) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // The search does not stop at the first match, because addTexture can file one texture under
    // several keys.
    if (it->second.get() == texture) {
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& keyOrPath) { textures_.erase(keyFor(keyOrPath)); }

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
