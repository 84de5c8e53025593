#pragma once
// One member of the crowd: the crowd-avoidance part of a soldier. Every logic
// frame the soldier sets the agent's maximum speed and preferred velocity; the
// simulator's step then gathers the agent's neighbours from the map's tiles,
// builds one ORCA line per obstacle edge and per neighbour, picks the velocity
// nearest the preferred one that the lines allow, moves the agent by it and
// tells the soldier (`setPositionAgent`, `onMove`, `onStop`, `onSlow`).
//
// The agent reads what it needs of its soldier through `describeOwner`, once
// per step: none of it changes while the step computes velocities. The
// soldier owns the agent; the simulator only lists it.
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "battle/crowd/Line.h"
#include "battle/crowd/Obstacle.h"
#include "battle/crowd/Vector2.h"

namespace RVO {

class RVOSimulator;
struct CrowdCandidate;

// What the crowd asks of the soldier that owns an agent.
struct OwnerState {
  Vector2 tile;  // float tile coordinates
  int32_t hp = 0;
  int32_t unitId = 0;
  int32_t team = 0;
  bool flying = false;
  bool moving = false;            // unit status "move"
  bool hasWaypoints = false;      // its waypoint queue is not empty
  bool workingHarvester = false;  // a harvester at work (fight status Attack)
  bool leaping = false;           // a spider that has leapt at its target
};

class Agent {
 public:
  static constexpr int32_t kNoId = -1;

  Agent() = default;
  Agent(const Agent&) = delete;
  Agent& operator=(const Agent&) = delete;

  size_t getMaxNeighbors() const { return maxNeighbors_; }
  void setMaxNeighbors(size_t count) { maxNeighbors_ = count; }
  float getMaxSpeed() const { return maxSpeed_; }
  void setMaxSpeed(float speed) { maxSpeed_ = speed; }
  float getNeighborDist() const { return neighborDist_; }
  void setNeighborDist(float distance) { neighborDist_ = distance; }
  const Vector2& getNewVelocity() const { return newVelocity_; }
  void setNewVelocity(const Vector2& velocity) { newVelocity_ = velocity; }
  const Vector2& getPositionAgent() const { return position_; }
  const Vector2& getPrefVelocity() const { return prefVelocity_; }
  void setPrefVelocity(const Vector2& velocity) { prefVelocity_ = velocity; }
  float getRadius() const { return radius_; }
  void setRadius(float radius) { radius_ = radius; }
  float getTimeHorizon() const { return timeHorizon_; }
  void setTimeHorizon(float seconds) {
    timeHorizon_ = seconds;
    invTimeHorizon_ = 1.0f / seconds;
  }
  float getTimeHorizonObst() const { return timeHorizonObst_; }
  void setTimeHorizonObst(float seconds) {
    timeHorizonObst_ = seconds;
    invTimeHorizonObst_ = 1.0f / seconds;
  }
  const Vector2& getVelocity() const { return velocity_; }
  void setVelocity(const Vector2& velocity) { velocity_ = velocity; }
  RVOSimulator* getSim() const { return sim_; }
  void setSim(RVOSimulator* sim) { sim_ = sim; }
  int32_t getID() const { return id_; }
  void setID(int32_t id) { id_ = id; }
  const Vector2& getGoalPosition() const { return goalPosition_; }
  void setGoalPosition(const Vector2& position) { goalPosition_ = position; }
  // Stores the position; the soldier also moves itself there.
  virtual void setPositionAgent(const Vector2& position) { position_ = position; }
  // Stores the position only: the soldier keeps it equal to its own.
  void storePositionAgent(const Vector2& position) { position_ = position; }

  // Read by the state hash and the tests.
  bool getCollisionMark() const { return collisionMark_; }
  const Vector2& getObstacleTile() const { return obstacleTile_; }
  const std::vector<std::pair<float, const Obstacle*>>& getObstacleNeighbors() const { return obstacleNeighbors_; }
  const std::vector<std::pair<float, Agent*>>& getAgentNeighbors() const { return agentNeighbors_; }
  const std::vector<Line>& getOrcaLines() const { return orcaLines_; }
  // The soldier's state as the last step read it.
  const OwnerState& getOwnerState() const { return owner_; }

  // What this step's update will do, known once the step's velocities are
  // computed (RVOSimulator::setBeforeUpdates): the velocity it takes (a
  // runaway new velocity becomes a unit step), how far one step at a
  // velocity moves the agent and the position it moves it to, and whether
  // the agent counts as slowed at a velocity (the soldier's onSlow then runs).
  Vector2 velocityOfUpdate() const;
  Vector2 movedBy(const Vector2& velocity) const;
  Vector2 positionOfUpdate(const Vector2& velocity) const;
  bool slowedAt(const Vector2& velocity) const;

 protected:
  // The soldier owns its agent; nothing deletes a soldier through one.
  ~Agent() = default;

  // The soldier's answers.
  virtual void describeOwner(OwnerState& state) const = 0;
  virtual void onMove() = 0;
  virtual void onStop() = 0;
  virtual void onSlow() = 0;

 private:
  friend class RVOSimulator;

  // The steps of one simulator step, in this order for every agent, then
  // `update` for every agent; the neighbour scan reads the step's candidates.
  void computeNeighbors();
  void computeNewVelocity();
  void update();

  // Gives the step's lists room for a usual crowd when the agent joins one, so
  // that warm steps allocate nothing (the lists only grow past that).
  void reserveStepLists();
  // Reads the soldier's state and the integer tile it stands on.
  void readOwner();
  // The parts of the three steps, defined (inline, so they can be inlined in
  // a position-independent build) where the steps are.
  inline void computeObstacleNeighbors();
  inline void gatherObstacleEdges(const ObstaclePolygon& polygon, uint32_t from, uint32_t to, float rangeSq,
                                  float reach);
  inline void computeAgentNeighbors();
  // A neighbour within range (distSq below rangeSq) that the agent does not ignore.
  inline void insertAgentNeighbor(Agent* agent, float distSq, float& rangeSq);
  // The edge of `obstacle` at squared distance distSq, within range.
  inline void insertObstacleNeighbor(const Obstacle* obstacle, float distSq);
  inline bool ignores(const CrowdCandidate& them) const;
  bool isListedIn(const RVOSimulator* sim) const { return listings_ > 0 && sim_ == sim; }
  inline void addObstacleLines(float invTimeHorizonObst);
  // Returns whether a neighbour overlapped the agent (the lines then read and
  // set collision marks, which pass between agents within the step).
  inline bool addAgentLines();
  // Whether the obstacle lines heading orcaLines_, and the whole new velocity,
  // would come out as the last step's: every input they read is bit for bit
  // the one that step read.
  inline bool obstacleLinesStand() const;
  inline bool velocityStands() const;
  inline void keepObstacleLineInputs();
  inline void keepVelocityInputs();

  // Field order follows the agent's data model.
  std::vector<std::pair<float, const Obstacle*>> obstacleNeighbors_;
  std::vector<std::pair<float, Agent*>> agentNeighbors_;
  std::vector<Line> orcaLines_;
  size_t maxNeighbors_ = 0;
  float maxSpeed_ = 0.0f;
  float neighborDist_ = 0.0f;
  Vector2 newVelocity_;
  Vector2 position_;
  Vector2 prefVelocity_;
  float radius_ = 0.0f;
  float timeHorizon_ = 0.0f;
  float timeHorizonObst_ = 0.0f;
  Vector2 velocity_;
  RVOSimulator* sim_ = nullptr;
  int32_t id_ = kNoId;
  Vector2 goalPosition_;
  bool collisionMark_ = false;
  Vector2 obstacleTile_;

  // 1 / timeHorizon_ and 1 / timeHorizonObst_, kept by their setters (the
  // quotients the velocity step divides by).
  float invTimeHorizon_ = std::numeric_limits<float>::infinity();
  float invTimeHorizonObst_ = std::numeric_limits<float>::infinity();
  OwnerState owner_;
  int32_t ownTileX_ = 0;  // the integer tile of owner_.tile
  int32_t ownTileY_ = 0;
  int32_t listings_ = 0;  // how often the simulator lists the agent
  // The obstacle ids of the 25 tiles around integer tile (tileIndexesX_,
  // tileIndexesY_) at the map's ids version tileIndexesVersion_, sorted.
  std::vector<uint32_t> tileIndexes_;
  uint64_t tileIndexesVersion_ = ~uint64_t{0};  // no version a map has
  int32_t tileIndexesX_ = 0;
  int32_t tileIndexesY_ = 0;

  // The inputs of the last step's velocity computation, so that an agent
  // whose inputs are all unchanged (a soldier standing among others that
  // stand) keeps its lines and velocity instead of computing them again: they
  // are pure functions of these, so the kept ones are the ones it would get.
  // obstacleNeighborsStamp_ counts the rebuilds of obstacleNeighbors_; the
  // simulator's obstacle version counts changes of its obstacles.
  struct NeighborInputs {
    const Agent* agent = nullptr;
    Vector2 position;
    Vector2 velocity;
    Vector2 prefVelocity;
    float maxSpeed = 0.0f;
    float radius = 0.0f;
    int32_t team = 0;
  };
  uint64_t obstacleNeighborsStamp_ = 0;
  bool obstacleLinesKept_ = false;  // the kept obstacle inputs are those of orcaLines_' head
  const RVOSimulator* keptSim_ = nullptr;
  uint64_t keptObstacleVersion_ = 0;
  uint64_t keptObstacleNeighborsStamp_ = 0;
  Vector2 keptPosition_;
  Vector2 keptVelocity_;
  float keptRadius_ = 0.0f;
  float keptInvTimeHorizonObst_ = 0.0f;
  size_t keptObstacleLines_ = 0;
  bool velocityKept_ = false;  // the kept velocity inputs are those of orcaLines_ and keptNewVelocity_
  Vector2 keptPrefVelocity_;
  float keptMaxSpeed_ = 0.0f;
  float keptInvTimeHorizon_ = 0.0f;
  int32_t keptTeam_ = 0;
  std::vector<NeighborInputs> keptNeighbors_;
  Vector2 keptNewVelocity_;
};

}  // namespace RVO
