/*
 * Hands the installation to the base delegate as a function to call.
 */
#include "guide/GameApplication.h"

#include "guide/GameInstallation.h"

GameApplication::GameApplication() : AppDelegate(&GameInstallation::install) {}
