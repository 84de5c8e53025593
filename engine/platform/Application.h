#pragma once
// The application object the platform drives: exactly one exists (the game's
// delegate derives from it). The platform calls, in this order, the context
// attributes hook (before a drawing surface exists), the launch, and then the
// background and foreground notices as the app leaves and regains the screen;
// between those it steps the director's frames. On a phone the activity does
// this through JNI; here the desktop host and tests do.
//
// The GL context attributes are plain data: there is no GL here, but what the
// game asks for is kept and can be read back.
#include <string>
#include <vector>

namespace engine {

struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
};

class Application {
 public:
  // The one application object; null while none exists.
  static Application* getInstance();

  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Sets the attributes of the drawing surface the platform is about to make.
  virtual void initGLContextAttrs() {}
  // The app has launched; false when it cannot run.
  virtual bool applicationDidFinishLaunching() = 0;
  // The app has left the screen.
  virtual void applicationDidEnterBackground() = 0;
  // The app is about to come back to the screen.
  virtual void applicationWillEnterForeground() = 0;

  // Runs the start of the app: the context attributes hook, then the launch.
  bool run();

  static void setGLContextAttrs(const GLContextAttrs& attributes);
  static const GLContextAttrs& getGLContextAttrs();

  // The device's language ("zh", "en", ...), as the platform reports it.
  const std::string& getCurrentLanguageCode() const;

  // Hands an address to the system to open (a web page, the store page).
  // This machine has no browser: the addresses are kept, in the order they
  // were opened, for whoever shows them; an empty address opens nothing.
  static bool openURL(const std::string& url);
  static const std::vector<std::string>& getOpenedUrls();
  static void clearOpenedUrls();

 protected:
  Application();
};

}  // namespace engine
