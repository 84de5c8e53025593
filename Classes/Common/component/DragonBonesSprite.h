#pragma once
// A node showing one armature of the skeletal-animation runtime: the player's
// role on several screens, the characters of the tutorials. The runtime's
// shared factory keeps the loaded data for other sprites unless the sprite
// releases it when it goes (auto-release resources).
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class ArmatureDisplay;
}  // namespace engine

class DragonBonesSprite : public engine::Node {
 public:
  // The skeleton file, the texture atlas file (or a series: "%d" after the
  // first character numbers atlases 0, 1, 2, ... up to the first missing
  // one), the armature, the data name the runtime keeps them under and the
  // animation to loop from the start (none when empty). Null when the
  // armature cannot be built.
  static DragonBonesSprite* create(const std::string& skeleton, const std::string& texture,
                                   const std::string& armature, const std::string& dataName,
                                   const std::string& startAnimation);
  // The player's role: "panel/role/role<head>_ske.json" with its atlas, looping "idle".
  static DragonBonesSprite* createPlayerDragonBonesSprite();

  bool init(const std::string& skeleton, const std::string& texture, const std::string& armature,
            const std::string& dataName, const std::string& startAnimation);

  // Loops the animation for ever.
  void playAni(const std::string& name);
  void stopAni(const std::string& name);

  virtual bool getAutoReleaseResources() const { return autoReleaseResources_; }
  virtual void setAutoReleaseResources(bool release) { autoReleaseResources_ = release; }

  // The runtime's display, for its events.
  engine::ArmatureDisplay* getArmatureDisplay() const { return display_; }
  const std::string& getDataName() const { return dataName_; }

 protected:
  ~DragonBonesSprite() override;

 private:
  engine::ArmatureDisplay* display_ = nullptr;  // child
  std::string dataName_;
  bool autoReleaseResources_ = false;
};
