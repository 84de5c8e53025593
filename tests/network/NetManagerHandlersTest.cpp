// The handler table of a connection: registration, removal and dispatch order,
// including changes made by handlers while a message is being dispatched.
#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "engine/base/Director.h"
#include "network/NetManager.h"

namespace {

using nettest::MessageRecorder;
using nettest::request;

class NetManagerHandlersTest : public ::testing::Test {
 protected:
  void distribute(int32_t id, const std::string& body = "") {
    std::string bytes = request(id, body);
    net.responseDistribute(&bytes[0], static_cast<unsigned>(bytes.size()));
  }

  NetManager net{"Handlers"};
  MessageRecorder first;
  MessageRecorder second;
};

TEST_F(NetManagerHandlersTest, HandlersOfAnIdRunInRegistrationOrder) {
  std::vector<std::string> order;
  first.sideEffect = [&] { order.push_back("first"); };
  second.sideEffect = [&] { order.push_back("second"); };
  net.addCallback(20101, &second, &MessageRecorder::onMessage);
  net.addCallback(20101, &first, &MessageRecorder::onMessage);
  net.addCallback(20102, &first, &MessageRecorder::onOther);
  distribute(20101, "abc");
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
  ASSERT_EQ(first.messages.size(), 1u);
  EXPECT_EQ(first.messages[0].id, 20101);
  EXPECT_EQ(first.messages[0].payload, request(20101, "abc"));
  distribute(29999);  // no handler: nothing happens
  EXPECT_EQ(first.messages.size(), 1u);
}

TEST_F(NetManagerHandlersTest, DuplicateRegistrationIsIgnoredButAnotherMethodIsNot) {
  net.addCallback(1, &first, &MessageRecorder::onMessage);
  net.addCallback(1, &first, &MessageRecorder::onMessage);
  net.addCallback(1, &first, &MessageRecorder::onOther);
  EXPECT_EQ(net.handlerCount(1), 2u);
  distribute(1);
  EXPECT_EQ(first.messages.size(), 2u);
}

TEST_F(NetManagerHandlersTest, RemovalKinds) {
  struct Case {
    const char* name;
    std::function<void(NetManager&, MessageRecorder&, MessageRecorder&)> remove;
    size_t handlersOfId1;
    bool listOfId1Stays;
    size_t handlersOfId2;
  };
  const Case cases[] = {
      {"one handler by target and method",
       [](NetManager& n, MessageRecorder& a, MessageRecorder&) { n.removeCallback(1, &a, &MessageRecorder::onMessage); },
       1, true, 1},
      {"the last handler of a list leaves the list",
       [](NetManager& n, MessageRecorder& a, MessageRecorder& b) {
         n.removeCallback(1, &a, &MessageRecorder::onMessage);
         n.removeCallback(1, &b, &MessageRecorder::onMessage);
       },
       0, true, 1},
      {"a whole id", [](NetManager& n, MessageRecorder&, MessageRecorder&) { n.removeCallback(1); }, 0, false, 1},
      {"a target everywhere, dropping emptied lists",
       [](NetManager& n, MessageRecorder&, MessageRecorder& b) { n.removeCallback(&b); }, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetManager table("Table");
    MessageRecorder a, b;
    table.addCallback(1, &a, &MessageRecorder::onMessage);
    table.addCallback(1, &b, &MessageRecorder::onMessage);
    table.addCallback(2, &b, &MessageRecorder::onMessage);
    c.remove(table, a, b);
    EXPECT_EQ(table.handlerCount(1), c.handlersOfId1);
    EXPECT_EQ(table.hasHandlerList(1), c.listOfId1Stays);
    EXPECT_EQ(table.handlerCount(2), c.handlersOfId2);
    EXPECT_EQ(table.hasHandlerList(2), c.handlersOfId2 > 0);
  }
}

TEST_F(NetManagerHandlersTest, ATargetRemovedDuringADispatchIsNotCalledAfterwards) {
  // The first handler destroys the second target, whose destructor takes its
  // handlers away, as every owner must before it goes.
  struct SelfRemovingTarget : MessageRecorder {
    NetManager* net = nullptr;
    ~SelfRemovingTarget() override { net->removeCallback(this); }
  };
  auto* doomed = new SelfRemovingTarget();
  doomed->net = &net;
  first.sideEffect = [&] { doomed->release(); };
  net.addCallback(7, &first, &MessageRecorder::onMessage);
  net.addCallback(7, static_cast<MessageRecorder*>(doomed), &MessageRecorder::onMessage);
  distribute(7);
  EXPECT_EQ(first.messages.size(), 1u);
  EXPECT_EQ(net.handlerCount(7), 1u);
  first.sideEffect = nullptr;
  distribute(7);
  EXPECT_EQ(first.messages.size(), 2u);
}

TEST_F(NetManagerHandlersTest, AHandlerAddedDuringADispatchWaitsForTheNextMessage) {
  first.sideEffect = [&] { net.addCallback(7, &second, &MessageRecorder::onMessage); };
  net.addCallback(7, &first, &MessageRecorder::onMessage);
  distribute(7);
  EXPECT_TRUE(second.messages.empty());
  distribute(7);
  EXPECT_EQ(second.messages.size(), 1u);
}

TEST_F(NetManagerHandlersTest, RemovingTheWholeIdDuringItsDispatchStopsIt) {
  first.sideEffect = [&] { net.removeCallback(7); };
  net.addCallback(7, &first, &MessageRecorder::onMessage);
  net.addCallback(7, &second, &MessageRecorder::onMessage);
  distribute(7);
  EXPECT_EQ(first.messages.size(), 1u);
  EXPECT_TRUE(second.messages.empty());
  EXPECT_FALSE(net.hasHandlerList(7));
}

TEST_F(NetManagerHandlersTest, PayloadWithoutAnIdIsNotDistributed) {
  net.addCallback(0, &first, &MessageRecorder::onMessage);
  char bytes[3] = {0, 0, 0};
  net.responseDistribute(bytes, 3);
  net.responseDistribute(nullptr, 8);
  EXPECT_TRUE(first.messages.empty());
}

TEST(NetManagerServerTest, SetServerCutsTheHostAndTellsWhetherItChanged) {
  NetManager net("Address");
  struct Step {
    const char* address;
    unsigned short port;
    bool replaced;
    const char* host;
  };
  const Step steps[] = {
      {"10.0.0.1:9000", 4001, false, "10.0.0.1"},  // nothing set before
      {"10.0.0.1", 4001, false, "10.0.0.1"},       // same host and port
      {"10.0.0.1", 4002, true, "10.0.0.1"},        // another port
      {"10.0.0.2:1", 4002, true, "10.0.0.2"},      // another host
      {"", 4002, true, ""},
      {"10.0.0.3", 4003, false, "10.0.0.3"},  // the host before was empty
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.address);
    EXPECT_EQ(net.setServer(step.address, step.port), step.replaced);
    EXPECT_EQ(net.getHost(), step.host);
    EXPECT_EQ(net.getPort(), step.port);
  }
  net.clearServer();
  EXPECT_EQ(net.getHost(), "");
  EXPECT_EQ(net.getPort(), 0);
  EXPECT_FALSE(net.setServer("10.0.0.4", 1));
}

TEST(NetManagerServerTest, SendRefusesWhatCannotBeAFrameAndWhatDoesNotFit) {
  NetManager net("Send");
  const std::string small = nettest::request(10101, "x");
  EXPECT_EQ(nettest::sendBytes(net, small), static_cast<int>(small.size()));
  EXPECT_EQ(net.send(nullptr, 8), 0);
  EXPECT_EQ(nettest::sendBytes(net, std::string(3, 'a')), 0);
  const std::string large = nettest::request(10102, std::string(600000, 'b'));
  EXPECT_EQ(nettest::sendBytes(net, large), static_cast<int>(large.size()));
  EXPECT_EQ(nettest::sendBytes(net, large), 0);  // the ring cannot take a second one
}

}  // namespace
