/*
 * Draws a launcher whose gun turns apart from its body. Birth sets both directions from the unit
 * id, after which updateBody() lays out the body layers and hands over to updateGun() for the gun
 * layers. When the gun moves, playGunAction() redraws the gun alone. Nine pictures serve the
 * sixteen directions, the rest being mirrored.
 */
#include "battle/unit/Missiles.h"

#include "battle/logic/BattlePlayer.h"
#include "battle/unit/MuzzleTables.h"
#include "engine/sprite/Sprite.h"

namespace {

constexpr int16_t kDirections = 16;
constexpr int16_t kLastArtDirection = 8;

// Folds directions 9 to 15 onto the pictures 7 to 1: 13 gives 16 - 13 = 3, while 0 to 8 stay as
// they are.
int16_t artDirection(int16_t direction) {
  return direction <= kLastArtDirection ? direction : static_cast<int16_t>(kDirections - direction);
}

}  // namespace

Missiles::Missiles() : ResearchBuilding(engine::Vec2(-40.0f, 50.0f)) {
  setType(unittype::kMissiles);
  setResourceFolder("Missiles");
  setHasSeparateGun(true);
  // Two muzzles match the two groups of nine entries in muzzletables::missiles().
  setMuzzleCount(2);
}

Missiles* Missiles::create() { return initAutoreleased(new Missiles()); }

const std::vector<MuzzleSparkInfo>& Missiles::getMuzzleArray(int /*bulletId*/) const { return muzzletables::missiles(); }

void Missiles::onBorn() {
  // The launcher's first direction is fixed by the id, the same everywhere.
  const int16_t direction = static_cast<int16_t>(getUnitId() % kDirections);
  // Body and gun start alike, so id 37 gives 37 % 16 = 5 for both. updateBody() below reads these
  // directions and so has to come later.
  initDirections(direction, direction);
  ResearchBuilding::onBorn();
  if (isPresentationOn()) {
    updateBody();
    if (getPlayer() != nullptr) setUnitColor(getPlayer()->getColor());
  }
}

void Missiles::updateBody() {
  const char* folder = getResourceFolder().c_str();
  const char* state = getBodyState().c_str();
  const int16_t body = artDirection(getDirection());
  setMainSprite(showLayerFrame(getMainSprite(), formatName("%s/%s/%d/0.png", folder, state, body)));
  setMainColorOverlay(showLayerFrame(getMainColorOverlay(), formatName("%s/%s/%d/color_0.png", folder, state, body)));
  // This layer has one picture for each body state, whatever the direction.
  secondColour_ = showLayerFrame(secondColour_, formatName("%s/%s/color1_0.png", folder, state));
  updateGun();
}

void Missiles::updateGun() {
  const char* folder = getResourceFolder().c_str();
  const char* state = getBodyState().c_str();
  const int16_t direction = getDirectionGun();
  const int16_t gun = artDirection(direction);
  setSecondSprite(showLayerFrame(getSecondSprite(), formatName("%s/%s/%d/gun_0.png", folder, state, gun)));
  engine::Sprite* gunColour =
      showLayerFrame(getSecondColorOverlay(), formatName("%s/%s/%d/gunColor_0.png", folder, state, gun));
  setSecondColorOverlay(gunColour);
  // The scale is written on each update, 1 included, so a gun turning back from direction 9 to 8
  // loses its mirroring.
  const float mirror = direction > kLastArtDirection ? -1.0f : 1.0f;
  if (getSecondSprite() != nullptr) getSecondSprite()->setScaleX(mirror);
  if (gunColour != nullptr) gunColour->setScaleX(mirror);
}

void Missiles::playGunAction() {
  if (!isPresentationOn()) return;
  updateGun();
  if (getPlayer() != nullptr) setUnitColor(getPlayer()->getColor());
}
