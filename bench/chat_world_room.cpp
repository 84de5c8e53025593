// A world chat room fed 10,000 lines as the hall socket brings them (each read
// from its frame, kept among the newest 50 in time order, its sender's other
// lines brought up to date, the room's change announced), and the merged view
// of the room's lines with its timed system messages that the world tab asks
// for after every change.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"

namespace {

constexpr int kLines = 10000;
constexpr int kSenders = 40;

// A 20201 frame of a sender, at a time, with a short text.
std::vector<uint8_t> frame(int64_t sender, int32_t time) {
  std::vector<uint8_t> bytes(192, 0);
  const int32_t id = ChatWorldListener::kChatLine;
  std::memcpy(bytes.data(), &id, 4);
  const std::string name = "player" + std::to_string(sender);
  std::memcpy(bytes.data() + 4, name.data(), name.size());
  std::memcpy(bytes.data() + 54, &sender, 8);
  std::memcpy(bytes.data() + 184, &time, 4);
  const std::string text = "hello #img=101# from the front";
  const uint32_t length = static_cast<uint32_t>(text.size());
  std::memcpy(bytes.data() + 188, &length, 4);
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

void BM_WorldRoomInsert(benchmark::State& state) {
  engine::setLogLevel(engine::LogLevel::Warning);
  std::vector<std::vector<uint8_t>> frames;
  for (int i = 0; i < kLines; ++i) frames.push_back(frame(1000 + i % kSenders, 100 + i));
  for (auto _ : state) {
    ChatWorldListener* world = ChatWorldListener::instance(false);
    for (std::vector<uint8_t>& bytes : frames) world->recvChat(bytes.data(), static_cast<unsigned>(bytes.size()));
    benchmark::DoNotOptimize(world->getRoomInfo(0).newestTime);
    Singleton<ChatWorldListener>::singletonClearFunc();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_WorldRoomInsert)->Unit(benchmark::kMillisecond);

void BM_WorldRoomMergedView(benchmark::State& state) {
  engine::setLogLevel(engine::LogLevel::Warning);
  ChatWorldListener* world = ChatWorldListener::instance(false);
  for (int i = 0; i < kLines; ++i) {
    std::vector<uint8_t> bytes = frame(1000 + i % kSenders, 100 + i);
    world->recvChat(bytes.data(), static_cast<unsigned>(bytes.size()));
  }
  for (int i = 0; i < 50; ++i) {
    world->insertDiffChatInfo(0, R"({"worldType":1,"Msg":"news"})", 100 + kLines - 60 + i, "m" + std::to_string(i));
  }
  for (auto _ : state) benchmark::DoNotOptimize(world->getChatInfo(0));
  Singleton<ChatWorldListener>::singletonClearFunc();
}
BENCHMARK(BM_WorldRoomMergedView);

}  // namespace
