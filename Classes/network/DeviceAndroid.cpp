/*
 * Supplies the Android device behind the platform-neutral factory function.
 */
#include "network/DeviceAndroid.h"

DeviceImpl* newDeviceImpl() { return new DeviceAndroid(); }
