#pragma once
// The phone's device interface: its facts reach the client through the Java
// layer instead, so this reports nothing but the orientation code.
#include "network/DeviceImpl.h"

class DeviceAndroid final : public DeviceImpl {
 public:
  static constexpr int kOrientationCode = 2;

  std::string deviceString() override { return std::string(); }
  SceneSize sceneSize() override { return SceneSize(); }
  int getInterfaceOrientation() override { return kOrientationCode; }
};
