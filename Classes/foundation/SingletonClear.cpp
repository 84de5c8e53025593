/*
 * Defines the one list that all Singleton classes share for registering clear functions.
 */
#include "foundation/SingletonClear.h"

ClearList SingletonClear::singleton_clear_funs;
