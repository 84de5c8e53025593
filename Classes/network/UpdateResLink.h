#pragma once
// What the update manager asks of the modules above it: the start-up step
// report when an update begins downloading, and the scene switch that ends a
// soft restart. The game installs one at start-up; without one the manager
// still updates and restarts, and only these two calls are skipped.
class UpdateResLink {
 public:
  virtual ~UpdateResLink() = default;

  // Reports a start-up step once (8: update archives are being downloaded).
  virtual void postStartupStep(int step) = 0;
  // Replaces the running scene by one of the scene controller's types (5, the
  // loading scene, at the end of a soft restart).
  virtual void switchScene(int sceneType, int previousType) = 0;
};
