#include "engine/platform/Application.h"

#include <cassert>

#include "engine/platform/Device.h"

namespace engine {

namespace {

Application* g_application = nullptr;

GLContextAttrs& contextAttributes() {
  static GLContextAttrs attributes;
  return attributes;
}

}  // namespace

Application* Application::getInstance() { return g_application; }

Application::Application() {
  assert(g_application == nullptr && "one application object at a time");
  g_application = this;
}

Application::~Application() {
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
