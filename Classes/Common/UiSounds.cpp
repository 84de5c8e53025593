/*
 * Falls back to a do-nothing player while no pointer is set.
 */
#include "Common/UiSounds.h"

namespace {
UiSounds silent;
UiSounds* installed = nullptr;
}  // namespace

UiSounds& UiSounds::current() { return installed ? *installed : silent; }

void UiSounds::install(UiSounds* sounds) { installed = sounds; }
