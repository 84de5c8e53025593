#pragma once
// One running tutorial: a chain of steps read from "csv/CFGGuide.csv". The
// guide holds its current row and whether that step must be (re)started on
// the next tick; the tutorial manager steps it once per tick: `run` starts a
// step, `update` checks it until `nextStep` or `rollBackStep` moves on.
#include <cstdint>

#include "engine/base/Object.h"
#include "foundation/CFGGuide.h"

class GuideBase : public engine::Object {
 public:
  // How a step is started: 0 normally; 1 while the battle is recovering
  // (catching up after a lag: steps skip their visual set-up); 2 again at the
  // first 100 ms logic step after the battle start that is not recovering.
  enum RunType : int32_t {
    RunType_Normal = 0,
    RunType_Recover = 1,
    RunType_RecoverEnd = 2,
  };

  GuideBase() = default;

  virtual bool init() { return true; }
  // True while no step runs.
  virtual bool checkCondition() { return !guiding_; }
  virtual void run(RunType type);
  virtual void update(float /*dt*/, int /*arg*/) {}
  virtual void end() {}
  virtual void finish() { isEnd_ = true; }
  // Ends the step and starts the row of column 2 on the next tick; 0 finishes
  // the guide; an id the table lacks starts the same row again.
  virtual void nextStep();
  // Ends the step and starts the row `id` (the current one when it is absent) on the next tick.
  virtual void rollBackStep(int id);
  virtual void setElementUser(bool /*shown*/) {}
  virtual bool getExecute() const { return execute_; }
  virtual void setExecute(bool execute) { execute_ = execute; }
  virtual int getGuideScene() const { return guideScene_; }
  virtual void setGuideScene(int scene) { guideScene_ = scene; }
  virtual int getGuideId() const { return guideId_; }
  virtual bool getIsEnd() const { return isEnd_; }
  // The current step's row (null before the first), the guide's own copy.
  virtual const CFGGuide* getConfig() const { return hasRow_ ? &row_ : nullptr; }

  // Points the guide at the row `id` when the table has it; otherwise nothing changes.
  void setGuideId(int id);
  bool isGuiding() const { return guiding_; }
  RunType getRunType() const { return runType_; }
  // Set as the manager removes the guide with its scene: no think tick of
  // its battle follows, so what it would leave for the next one is dropped.
  void setRemoved() { removed_ = true; }
  bool isRemoved() const { return removed_; }
  // The element flag the player toggles with the guide's switch button.
  bool getElementUserFlag() const { return elementUser_; }
  void setElementUserFlag(bool shown) { elementUser_ = shown; }

 protected:
  ~GuideBase() override = default;

 private:
  bool execute_ = false;
  int guideScene_ = 0;
  int guideId_ = 0;
  // A copy, not a pointer into the table: the hall clears the tables as it
  // is set up, before the battle scene it replaces goes, and the battle's
  // guides still read their rows as they end.
  CFGGuide row_;
  bool hasRow_ = false;
  bool guiding_ = false;
  bool isEnd_ = false;
  bool removed_ = false;
  RunType runType_ = RunType_Normal;
  bool elementUser_ = true;
};
