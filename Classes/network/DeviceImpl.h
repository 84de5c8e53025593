#pragma once
// The small per-platform device interface that Differentplatforms owns.
#include <string>

class DeviceImpl {
 public:
  struct SceneSize {
    float width = 0.0f;
    float height = 0.0f;
  };

  virtual ~DeviceImpl() = default;
  virtual std::string deviceString() = 0;
  virtual SceneSize sceneSize() = 0;
  virtual int getInterfaceOrientation() = 0;
};

// The device of this platform; the caller owns it.
DeviceImpl* newDeviceImpl();
