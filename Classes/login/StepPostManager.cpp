/*
 * Sends numbered start-up steps to one of two servers and keeps a mark for each in the settings
 * store. post() is the way in: it reads the mark, then picks the device or the player sender by
 * the step's number. Both senders write the mark in their reply callback, so a step that got no
 * reply can be sent again by a later post().
 */
#include "login/StepPostManager.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cinttypes>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/SettingsStore.h"
#include "info/ClientInfo.h"
#include "info/PlayerInfo.h"
#include "login/LoginManager.h"
#include "login/LoginUserInfo.h"
#include "network/Model.h"

namespace {
constexpr const char* kTag = "StepPostManager";
}  // namespace

StepPostManager::~StepPostManager() {
  // The reply callbacks hold a plain `this`, so requests still pending must not outlive the
  // object.
  if (engine::HttpClient::hasInstance()) engine::HttpClient::getInstance()->removeRequestByTarget(this);
}

std::string StepPostManager::stepKey(int step) {
  char key[80];
  // Step 9 gives "StepPost_finish_step_9"; step 256 of player 77 gives
  // "StepPost_finish_step_77_256", so players sharing a device keep separate marks.
  if (step < kFirstPlayerStep) {
    std::snprintf(key, sizeof key, "StepPost_finish_step_%d", step);
  } else {
    const long long player = static_cast<long long>(PlayerInfo::instance(true)->getPlayerId());
    std::snprintf(key, sizeof key, "StepPost_finish_step_%lld_%d", player, step);
  }
  return key;
}

void StepPostManager::setStepPost(int step, bool done) {
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  store.setIntegerForKey(stepKey(step), done ? 1 : 0);
  store.flush();
}

bool StepPostManager::isStepPostBefore(int step) const {
  return engine::SettingsStore::getInstance().getIntegerForKey(stepKey(step), 0) == 1;
}

void StepPostManager::clearGServerStepPostCache() {
  // The range starts at 256, so step 255 keeps its mark. Each turn writes and flushes the store.
  for (int step = kRoleCreationStep; step <= kLastRearmedStep; ++step) setStepPost(step, false);
}

void StepPostManager::post(int step, void*) {
  if (isStepPostBefore(step)) {
    if (step != kRoleCreationStep) return;
    // Role creation opened again: it is reported again, and the player's
    // later steps may be reported again.
    clearGServerStepPostCache();
    postPlayerStep(step);
    return;
  }
  if (step < kFirstPlayerStep) {
    postDeviceStep(step);
  } else {
    postPlayerStep(step);
  }
}

void StepPostManager::postDeviceStep(int step) {
  // Without an address the report could go nowhere; it stays unreported.
  if (PlayerInfo::instance(true)->getMainServerUrl().empty()) {
    IV_LOGI(kTag, "step %d not reported: no main server address", step);
    return;
  }
  const std::string alias = LoginUserInfo::instance(true)->getUserAlias();
  const std::string udid = ClientInfo::instance(false)->getUDID();
  const std::string userFrom = LoginManager::instance(false)->getUserForm();
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  writer.StartObject();
  writer.Key("UserAlias");
  writer.StartObject();
  // The alias is the key and the UDID its value: alias "a" with UDID "u" starts the body as
  // {"UserAlias":{"a":"u"}.
  writer.Key(alias.c_str(), static_cast<rapidjson::SizeType>(alias.size()));
  writer.String(udid);
  writer.EndObject();
  writer.Key("UserFrom");
  writer.String(userFrom);
  writer.Key("Step");
  writer.Int(step);
  writer.EndObject();
  Model::RequestMainServerWithCallBack(
      this, kDeviceStepRequest, std::string(text.GetString(), text.GetSize()),
      [this, step](const std::string&) { setStepPost(step, true); }, Model::SYNC_NONE);
}

void StepPostManager::postPlayerStep(int step) {
  if (PlayerInfo::g_serverUrl.empty()) {
    IV_LOGI(kTag, "step %d not reported: no game server address", step);
    return;
  }
  const std::string body = "{\"SPID\":" + std::to_string(step) + "}";
  Model::RequestWithCallBack(
      this, kPlayerStepRequest, body, [this, step](const std::string&) { setStepPost(step, true); }, Model::SYNC_NONE);
}
