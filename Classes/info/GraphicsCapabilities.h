#pragma once
// What the graphics driver can do, as far as the device score needs it. The
// platform layer installs the values it reads from its driver at start-up;
// with none installed the device is taken as having no usable driver.
struct GraphicsCapabilities {
  int maxTextureSize = 0;
  bool supportsNonPowerOfTwoTextures = false;
  bool supportsEtcTextures = false;

  static const GraphicsCapabilities& current();
  static void install(const GraphicsCapabilities& capabilities);
};
