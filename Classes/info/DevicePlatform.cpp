/*
 * Keeps one replaceable platform pointer and falls back to a default object when it is null.
 */
#include "info/DevicePlatform.h"

namespace {
DevicePlatform g_noPlatform;
DevicePlatform* g_platform = nullptr;
}  // namespace

DevicePlatform& DevicePlatform::current() { return g_platform != nullptr ? *g_platform : g_noPlatform; }

void DevicePlatform::install(DevicePlatform* platform) { g_platform = platform; }
