#pragma once
// The app's packaged assets for a headless run: the source tree's Resources
// (layouts, sheets, language packs) with the build tree's enciphered tables
// and map data in place of their sources, as the packaging step puts them
// into the app.
#include <string>

namespace host {

// Links the assets together in "<writable>/assets" and returns that folder;
// the source folder itself when no build tree's Resources lies beside the
// executable or the links cannot be made.
std::string assembleAssets(const std::string& sourceResources, const std::string& writable);

}  // namespace host
