/*
 * Keeps the one live application object registered from its constructor to its destructor, and
 * holds two process-wide values beside it: the requested context attributes and the list of opened
 * addresses. Starting the app goes through run, which calls the hooks that the derived class
 * supplies.
 */
#include "engine/platform/Application.h"

#include <cassert>

#include "engine/platform/Device.h"

namespace engine {

namespace {

Application* g_application = nullptr;

std::vector<std::string>& openedUrls() {
  static std::vector<std::string> urls;
  return urls;
}

GLContextAttrs& contextAttributes() {
  static GLContextAttrs attributes;
  return attributes;
}

}  // namespace

Application* Application::getInstance() { return g_application; }

bool Application::openURL(const std::string& url) {
  if (url.empty()) return false;
  openedUrls().push_back(url);
  return true;
}

const std::vector<std::string>& Application::getOpenedUrls() { return openedUrls(); }

void Application::clearOpenedUrls() { openedUrls().clear(); }

Application::Application() {
  assert(g_application == nullptr && "one application object at a time");
  g_application = this;
}

Application::~Application() {
  // Clears the pointer only while it still refers to this object, so destroying one that is not
  // registered leaves the registered one in place.
  if (g_application == this) g_application = nullptr;
}

bool Application::run() {
  initGLContextAttrs();
  return applicationDidFinishLaunching();
}

void Application::setGLContextAttrs(const GLContextAttrs& attributes) { contextAttributes() = attributes; }

const GLContextAttrs& Application::getGLContextAttrs() { return contextAttributes(); }

const std::string& Application::getCurrentLanguageCode() const { return Device::getLanguageCode(); }

}  // namespace engine
