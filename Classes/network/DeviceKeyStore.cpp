/*
 * Holds the pointer to the store in force, which install switches and which falls back to the
 * keyless default, so current can dereference it unchecked.
 */
#include "network/DeviceKeyStore.h"

namespace {
DeviceKeyStore g_noKey;
DeviceKeyStore* g_store = &g_noKey;
}  // namespace

std::string DeviceKeyStore::seal(const std::string&) { return std::string(); }

bool DeviceKeyStore::open(const std::string&, std::string*) { return false; }

bool DeviceKeyStore::isSealed(const std::string&) const { return false; }

DeviceKeyStore& DeviceKeyStore::current() { return *g_store; }

void DeviceKeyStore::install(DeviceKeyStore* store) { g_store = store ? store : &g_noKey; }
