#pragma once
// What the graphics driver can do, as far as the device score needs it. The
// platform layer installs the values it reads from its driver once the
// surface exists; until then nothing is known, and the device score waits.
// Main thread only.
struct GraphicsCapabilities {
  int maxTextureSize = 0;
  bool supportsNonPowerOfTwoTextures = false;
  bool supportsEtcTextures = false;

  // The installed values; all zero and false while none are known.
  static const GraphicsCapabilities& current();
  static bool known();
  static void install(const GraphicsCapabilities& capabilities);
  // The driver is gone (the surface was lost): nothing is known until the next install.
  static void forget();
};
