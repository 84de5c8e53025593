#pragma once
// Textures by key (the full path of their file, or the name given to a
// CPU-made texture). Synchronous loads run on the main thread; asynchronous
// loads read the file and its header on one loader thread and deliver the
// texture through the main-thread queue, so the completion always runs on the
// main thread, in the order the loads were asked for. The loader thread is
// joined when the cache is destroyed or shut down.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class MainThreadQueue;

class TextureCache {
 public:
  // Receives the texture, or null when the picture could not be loaded.
  using Completion = std::function<void(Texture2D*)>;

  // The process-wide cache, delivering through the director's main-thread queue.
  static TextureCache& getInstance();

  explicit TextureCache(MainThreadQueue& mainThread);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of a picture file (looked up through the search paths); null,
  // with a log line, when it is missing or not a picture.
  Texture2D* addImage(const std::string& path);
  void addImageAsync(const std::string& path, Completion completion);
  // Forgets the completions still waiting for this picture (the load itself
  // finishes and the texture is cached).
  void unbindImageAsync(const std::string& path);
  void unbindAllImageAsync();

  // Adds a CPU-made texture under `key`, replacing one of the same key.
  void addTexture(const std::string& key, Texture2D* texture);
  // By key, or by the picture's name as given to addImage. Null when absent.
  Texture2D* getTextureForKey(const std::string& keyOrPath) const;

  // Drops the textures that nothing else holds.
  void removeUnusedTextures();
  void removeTexture(const Texture2D* texture);
  void removeTextureForKey(const std::string& keyOrPath);
  void removeAllTextures();
  size_t textureCount() const { return textures_.size(); }

  // Stops and joins the loader thread; pending completions are dropped.
  void shutdown();

 private:
  struct Request {
    uint64_t ticket;
    std::string path;      // as asked
    std::string fullPath;  // resolved on the main thread
  };
  struct Loaded {
    uint64_t ticket;
    std::string path;
    std::string fullPath;
    int width = 0;
    int height = 0;
    bool ok = false;
  };

  void startLoaderIfNeeded();
  void loaderLoop();
  void deliver(const Loaded& loaded);
  Texture2D* textureFromFile(const std::string& path, const std::string& fullPath, int width, int height);
  std::string keyFor(const std::string& keyOrPath) const;

  MainThreadQueue& mainThread_;
  std::map<std::string, RefPtr<Texture2D>> textures_;
  std::map<uint64_t, std::pair<std::string, Completion>> waiting_;  // main thread only
  uint64_t nextTicket_ = 1;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Request> requests_;
  std::atomic<bool> stopping_{false};
  std::thread loader_;
  // Shared with queued deliveries, so one that runs after shutdown does nothing.
  std::shared_ptr<std::atomic<bool>> alive_;
};

}  // namespace engine
