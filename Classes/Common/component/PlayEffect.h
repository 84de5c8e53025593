#pragma once
// An instant action that names an effect; running it changes nothing.
#include <string>

#include "engine/actions/InstantAction.h"

class PlayEffect : public engine::InstantAction {
 public:
  static PlayEffect* create(const std::string& effectName);
  const std::string& getEffectName() const { return effectName_; }
  void update(float t) override;

 private:
  std::string effectName_;
};
