#pragma once
// A battle recording fetched by the download queue and made the one the
// replay reads: the file name is the text after the last "/" of its address
// and only a plain name counts (not empty, no "..", no separators or drive
// colon), since it names a file in the download folder; the download is
// copied byte for byte to "BattleMessage.data" (an older one goes first),
// then removed. Main thread only.
#include <string>

namespace DownloadedRecording {

// The file the replay reads, in the writable folder.
constexpr const char* kReplayFile = "BattleMessage.data";

// The plain file name at the end of the address; empty when there is none.
std::string fileName(const std::string& url);
// Installs the download of `url` as the replay's recording. False, with the
// old recording kept, when the address names no plain file or the download
// is not there; false too when the copy fails (the old recording is gone then).
bool install(const std::string& url);

}  // namespace DownloadedRecording
