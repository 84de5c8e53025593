#pragma once
// What `ironvale replay` and `ironvale battle` print of a battle, in the same
// lines, so that a battle and its replay compare line for line, and where
// both find the tables.
#include <cstdint>
#include <string>
#include <vector>

class BattleLogic;

namespace host {

// The folder given, then the build's Resources (next to bin/) and the
// working folder's Resources.
std::vector<std::string> resourceFolders(const std::string& given);
// "minute N: …": each side's soldiers and buildings on the field, gold and kills.
void printMinute(int minute, const BattleLogic& logic);
// The result, frames and final-hash lines.
void printOutcome(bool ended, int32_t winnerTeam, int32_t battleTime, int32_t frames, int messages,
                  int32_t lastFrame, uint64_t finalHash);
// A positive int of an option; false (with the message printed) otherwise.
bool readPositive(const char* command, const std::string& option, const std::string& text, int32_t& value);

}  // namespace host
