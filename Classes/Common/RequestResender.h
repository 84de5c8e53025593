#pragma once
// Sends a finished HTTP request again, for the reconnection prompt. The
// request layer lives above the toolkit (Model, in network) and installs
// itself at start-up (Model::installAsRequestResender); until then nothing is
// sent.
//
// Main thread only.
namespace engine {
class HttpRequest;
class Object;
}  // namespace engine

class RequestResender {
 public:
  virtual ~RequestResender() = default;

  // Sends `request` again for `target` (may be null) in the request mode `sync`.
  virtual void resend(engine::Object* /*target*/, engine::HttpRequest* /*request*/, int /*sync*/) {}

  // The installed sender, or the silent default.
  static RequestResender& current();
  // Installs `resender` (not owned); null restores the silent default.
  static void install(RequestResender* resender);
};
