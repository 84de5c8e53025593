#pragma once
// The battle's sound service for the tutorial overlays' tests: installed
// while it lives, it keeps the path of every effect played, in order.
#include <string>
#include <vector>

#include "Common/BattleEffectSounds.h"

namespace guidetest {

class RecordingBattleSounds : public BattleEffectSounds {
 public:
  RecordingBattleSounds() { BattleEffectSounds::install(this); }
  ~RecordingBattleSounds() override { BattleEffectSounds::install(nullptr); }
  RecordingBattleSounds(const RecordingBattleSounds&) = delete;
  RecordingBattleSounds& operator=(const RecordingBattleSounds&) = delete;
  void playEffect(const std::string& path, int, float, float) override { played.push_back(path); }
  std::vector<std::string> played;
};

}  // namespace guidetest
