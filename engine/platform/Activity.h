#pragma once
// What the app's activity does with the engine, as its native calls arrive:
// where the packaged content and the writable folder are, the drawing surface
// coming into being (the first time the game's application is made and
// launched), one frame at a time, leaving and regaining the screen, and
// touches in the surface's pixels (top-left origin), which reach the touch
// dispatcher in points of the window (bottom-left origin). The product
// library's exported entry points forward here; a test can drive it as well.
// Main thread (the activity's drawing thread) only.
#include "engine/platform/Application.h"

namespace engine {

class Activity {
 public:
  // Makes the game's application (owned by the activity from then on).
  using ApplicationFactory = Application* (*)();

  // The packaged content (searched for relative paths) and the writable
  // folder (created when missing).
  static void setPaths(const std::string& resourceRoot, const std::string& writableFolder);
  // The surface exists, `width` × `height` pixels. The first time the work
  // waiting on the main-thread queue runs (what the Java side handed over
  // before), then the application is made by `factory` and launched; a surface made again (the
  // activity came back) only gives the view its new frame size. False when
  // the application cannot be made or its launch fails.
  static bool surfaceCreated(int width, int height, ApplicationFactory factory);
  // One frame of `seconds`, while the director animates (not in the background).
  static void stepFrame(float seconds);
  // The activity left the screen, or regained it.
  static void pause();
  static void resume();
  // A touch at a point of the surface, in pixels from its top-left corner.
  static void touchBegan(int id, float x, float y);
  static void touchMoved(int id, float x, float y);
  static void touchEnded(int id, float x, float y);
  static void touchCancelled(int id);

  static bool hasApplication();
  // How often the application was made (once per process at most).
  static int applicationsMade();
};

}  // namespace engine
