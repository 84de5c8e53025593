#pragma once
// Fixture of the update tests: one loopback HTTP server plays the update
// server ("/update") and the game server ("/game"), answering the two checks
// with scripted replies and every archive request with a real zip archive; a
// fresh writable folder with its settings store; a signed-in player with a
// server key; and a link that writes down the step reports and scene switches.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "HttpTestSupport.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "info/PlayerInfo.h"
#include "network/KHttpRequest.h"
#include "network/UpdateResLink.h"
#include "network/UpdateResManager.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"
#include "support/ZipWriter.h"

namespace updatetest {

using namespace std::chrono_literals;
using testsupport::HttpTestServer;

class RecordingLink : public UpdateResLink {
 public:
  void postStartupStep(int step) override { steps.push_back(step); }
  void switchScene(int sceneType, int previousType) override { scenes.push_back({sceneType, previousType}); }

  std::vector<int> steps;
  std::vector<std::pair<int, int>> scenes;
};

// What one update task reported.
struct Outcome {
  int finished = 0;
  int nothing = 0;
  std::vector<long> sizes;
  std::vector<std::pair<int32_t, std::string>> failures;
  std::vector<std::string> progress;  // "index/count name"
  std::vector<int> csvVersionAtProgress;

  int ended() const { return finished + nothing + static_cast<int>(sizes.size() + failures.size()); }
};

// The FUNC and PARAM of an update request body.
struct UpdateRequest {
  std::string path;
  std::string func;
  std::string key;
  int version = -100;  // "Ver", or "CVer" of the configuration archive
  int type = 0;
  std::string json;
};

inline UpdateRequest readRequest(const HttpTestServer::Request& request) {
  UpdateRequest read;
  read.path = request.path;
  read.json = httptest::envelopeJson(request.body);
  rapidjson::Document document;
  document.Parse(read.json.c_str());
  if (document.HasParseError() || !document.IsObject()) return read;
  if (document.HasMember("FUNC") && document["FUNC"].IsString()) read.func = document["FUNC"].GetString();
  if (document.HasMember("KEY") && document["KEY"].IsString()) read.key = document["KEY"].GetString();
  if (document.HasMember("PARAM") && document["PARAM"].IsObject()) {
    const rapidjson::Value& param = document["PARAM"];
    if (param.HasMember("Ver") && param["Ver"].IsInt()) read.version = param["Ver"].GetInt();
    if (read.func == "20602" && param.HasMember("CVer") && param["CVer"].IsInt()) read.version = param["CVer"].GetInt();
    if (param.HasMember("Type") && param["Type"].IsInt()) read.type = param["Type"].GetInt();
  }
  return read;
}

class UpdateTest : public ::testing::Test {
 protected:
  static constexpr const char* kUpdateKey = "update#key";
  static constexpr int kServerId = 3;
  static constexpr int kPlatformId = 7;

  void SetUp() override {
    engine::setWallClock(&clock_);
    engine::SettingsStore::destroyInstance();
    savedWritable_ = files().getWritablePath();
    files().setWritablePath(writable_.path());
    server_.setResponder([this](const HttpTestServer::Request& request) { return answer(request); });
    ASSERT_TRUE(server_.start());
    PlayerInfo::g_updateSeverUrl = server_.url("/update");
    PlayerInfo::g_serverUrl = server_.url("/game");
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setUpdateKey(kUpdateKey);
    player->setServerId(kServerId);
    player->setPlatformId(kPlatformId);
    manager().setLink(&link_);
  }

  void TearDown() override {
    manager().clearUpdate();
    manager().setLink(nullptr);
    KHttpRequest::shutdown();
    engine::HttpClient::destroyInstance();
    server_.stop();
    Singleton<PlayerInfo>::singletonClearFunc();
    PlayerInfo::g_updateSeverUrl.clear();
    PlayerInfo::g_serverUrl.clear();
    engine::SettingsStore::destroyInstance();
    files().setWritablePath(savedWritable_);
    engine::Director::getInstance()->reset();
    engine::setWallClock(nullptr);
  }

  static UpdateResManager& manager() { return *UpdateResManager::instance(false); }
  static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
  static PlayerInfo& player() { return *PlayerInfo::instance(true); }

 public:
  // The archive served for a request (function, version, type).
  void serveArchive(const std::string& func, int version, int type, std::string bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    archives_[{func, version, type}] = std::move(bytes);
  }
  void serveCheck(const std::string& func, std::string reply, std::chrono::milliseconds delay = 0ms) {
    std::lock_guard<std::mutex> lock(mutex_);
    checks_[func] = {std::move(reply), delay};
  }

 protected:
  // Every archive answer is held back this long (releaseHeld() lets it go).
  void holdArchives(std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(mutex_);
    archiveDelay_ = delay;
  }
  // A table archive holding one file named after its version.
  static std::string tableArchive(int version) {
    return testsupport::zipBytes(
        {{"CFGUnit_" + std::to_string(version) + ".data", "table " + std::to_string(version)}});
  }

  // Queues a task whose callbacks write into `outcome`.
  void check(Outcome& outcome, UpdateResManager::Mode mode, bool withSize = false, engine::Object* target = nullptr) {
    UpdateResManager::SizeCallback onSize;
    if (withSize) onSize = [&outcome](long bytes) { outcome.sizes.push_back(bytes); };
    manager().checkUpdate(
        [&outcome] { ++outcome.finished; },
        [&outcome](int32_t code, std::string text) {
          outcome.failures.push_back({code, text});
        },
        [&outcome] { ++outcome.nothing; }, onSize,
        [&outcome](int32_t index, int32_t count, std::string name) {
          outcome.progress.push_back(std::to_string(index) + "/" + std::to_string(count) + " " + name);
          outcome.csvVersionAtProgress.push_back(PlayerInfo::instance(true)->getCsvVersion());
        },
        mode, target, Model::SYNC_NONE);
  }

  // Steps frames until `done` holds, while the server sees the client's
  // requests and gives its replies.
  bool stepUntil(const std::function<bool()>& done) {
    return testsupport::stepFramesUntil(done, [this] { return server_.traffic(); });
  }
  bool ended(const Outcome& outcome, int count = 1) {
    return stepUntil([&] { return outcome.ended() >= count && !manager().isBusy(); });
  }

  std::vector<UpdateRequest> requests() const {
    std::vector<UpdateRequest> read;
    for (const auto& request : server_.requests()) read.push_back(readRequest(request));
    return read;
  }
  std::string serverRoot() const { return writable_.path() + player().getUserDefaultServerKey() + "/"; }

  engine::ManualClock clock_;
  testsupport::TempDir writable_;
  HttpTestServer server_;
  RecordingLink link_;

 private:
  HttpTestServer::Reply answer(const HttpTestServer::Request& request) {
    const UpdateRequest read = readRequest(request);
    std::lock_guard<std::mutex> lock(mutex_);
    const auto check = checks_.find(read.func);
    if (check != checks_.end()) return {200, check->second.first, check->second.second};
    const auto archive = archives_.find({read.func, read.version, read.type});
    if (archive != archives_.end()) return {200, archive->second, archiveDelay_, "application/zip"};
    return {404, "no such archive"};
  }

  std::string savedWritable_;
  std::mutex mutex_;
  std::map<std::string, std::pair<std::string, std::chrono::milliseconds>> checks_;
  std::map<std::tuple<std::string, int, int>, std::string> archives_;
  std::chrono::milliseconds archiveDelay_{0};
};

}  // namespace updatetest
