#pragma once
// What the app's activity does with the engine, as its native calls arrive:
// where the packaged content and the writable folder are, the drawing surface
// coming into being (the first time the game's application is made and
// launched), one frame at a time, leaving and regaining the screen, and
// touches in the surface's pixels (top-left origin), which reach the touch
// dispatcher in points of the window (bottom-left origin). The product
// library's exported entry points forward here; a test can drive it as well.
//
// Threads: the surface and the frames come from the activity's drawing
// thread (the frame thread). Touches may come from any thread (the UI
// thread delivers them unless the app hands them over): they go through the
// director's main-thread queue, as the Java layer's messages do, and reach
// the dispatcher on the frame thread, in their order, in the next frame.
// Leaving the screen and a surface made again cancel the touches held, and
// stand in that order too: a touch that came before them and is still on
// its way is cancelled as it arrives, one after them is not.
// Pause and resume may come from any thread and never wait for a frame:
// each is recorded at once and applied by whichever thread has the engine
// next, the caller itself when no frame is running, else the frame thread
// as its frame ends; a paused director steps no frames, so this is how a
// resume still reaches the game.
#include <string>

#include "engine/platform/Application.h"

namespace engine {

class Activity {
 public:
  // Makes the game's application (owned by the activity from then on).
  using ApplicationFactory = Application* (*)();

  // The packaged content (searched for relative paths) and the writable
  // folder (created when missing). Before the surface exists.
  static void setPaths(const std::string& resourceRoot, const std::string& writableFolder);
  // The surface exists, `width` × `height` pixels. The first time the work
  // waiting on the main-thread queue runs (what the Java side handed over
  // before; touches that came before the game existed touch nothing), then
  // the application is made by `factory` and launched; a surface made again
  // (the activity came back) gives the view its new frame size, and the
  // touches held on the old surface are cancelled. False when the
  // application cannot be made or its launch fails.
  static bool surfaceCreated(int width, int height, ApplicationFactory factory);
  // One frame of `seconds`, while the director animates (not in the background).
  static void stepFrame(float seconds);
  // The activity left the screen (touches held are cancelled), or regained it.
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
