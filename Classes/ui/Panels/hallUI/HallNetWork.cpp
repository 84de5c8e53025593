/*
 * Runs the design countdown on the engine's scheduler and asks for the result when it ends.
 * setDrawDesinginginfo stores the design and schedules timeCount, which counts down and announces
 * each tick. At the end the reply goes to checkDesingPack, which either feeds the next design back
 * into setDrawDesinginginfo or settles the notification dot.
 */
#include "ui/Panels/hallUI/HallNetWork.h"

#include <rapidjson/document.h>

#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "foundation/JsonSafeGetUtil.h"
#include "info/RedPointInfo.h"
#include "network/Model.h"

namespace {

constexpr float kTickSeconds = 1.0f;

engine::Scheduler& scheduler() { return *engine::Director::getInstance()->getScheduler(); }

}  // namespace

HallNetWork::~HallNetWork() {
  closeTimeSchedule();
  // hasInstance keeps teardown from creating an HTTP client just to cancel requests on it.
  if (engine::HttpClient::hasInstance()) engine::HttpClient::getInstance()->removeRequestByTarget(this);
}

void HallNetWork::setDrawDesinginginfo(int designId, int secondsLeft) {
  // Unscheduling first means a restart does not leave an earlier countdown running beside the new
  // one.
  closeTimeSchedule();
  if (secondsLeft == 0) {
    announceTime(0, 0);
    designId_ = designId;
    secondsLeft_ = 0;
    return;
  }
  designId_ = designId;
  secondsLeft_ = secondsLeft;
  if (secondsLeft > 0) scheduler().schedule(&HallNetWork::timeCount, this, kTickSeconds, false);
}

void HallNetWork::timeCount(float dt) {
  secondsLeft_ = static_cast<int32_t>(static_cast<double>(secondsLeft_) - static_cast<double>(dt));
  if (secondsLeft_ <= 0) {
    // Stopped before the request goes out, so later ticks do not ask for the same result again.
    // The last tick is still announced below.
    closeTimeSchedule();
    Model::RequestWithCallBack(
        this, kDesignResultRequest, std::string(), [this](std::string reply) { checkDesingPack(std::move(reply)); },
        Model::SYNC_NONE);
  }
  announceTime(designId_, secondsLeft_);
}

void HallNetWork::closeTimeSchedule() { scheduler().unschedule(&HallNetWork::timeCount, this); }

// A reply with "DRW" starts the next countdown and leaves the dot as it was. Otherwise a nonzero
// "PA" opens the dot; zero, or a reply that cannot be read, closes it.
void HallNetWork::checkDesingPack(std::string reply) {
  rapidjson::Document document;
  const rapidjson::Value* data = nullptr;
  if (engine::JsonReader::parse(reply, document) && document.IsObject()) data = jsonMember(document, "data");
  if (data) {
    if (const rapidjson::Value* design = jsonMember(*data, "DRW")) {
      setDrawDesinginginfo(JsonSafeGetUtil<int>::get(*design, "ID"), JsonSafeGetUtil<int>::get(*design, "TM"));
      return;
    }
  }
  RedPointInfo* dots = RedPointInfo::instance(true);
  if (data && JsonSafeGetUtil<int>::get(*data, "PA") != 0) {
    dots->openRedPoint(kDesignPoint);
  } else {
    dots->closeRedPoint(kDesignPoint);
  }
}

void HallNetWork::announceTime(int32_t designId, int32_t secondsLeft) {
  // The event data lives on the stack, so a listener must copy what it wants to keep beyond the
  // dispatch.
  DesignTime time{designId, secondsLeft};
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kDesignTimeEvent, &time);
}
