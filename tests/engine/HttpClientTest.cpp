// The HTTP client against a real loopback server: bodies and codes, main-thread
// delivery, time-outs on the engine clock, TLS verification, the target
// registry and shutdown with transfers in flight. Also the loopback server's
// listen backlog, which the bursts of requests here rely on.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"
#include "support/BodyBound.h"
#include "support/FrameStepping.h"
#include "support/HttpTestServer.h"
#include "support/LoopbackTcpServer.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::HttpTestServer;

struct Delivered {
  long code = 0;
  bool succeeded = false;
  std::string body;
  std::string error;
  std::thread::id thread;
  HttpRequest* request = nullptr;
};

class Watched : public engine::Object {
 public:
  explicit Watched(bool* destroyed) : destroyed_(destroyed) {}
  ~Watched() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

class HttpClientTest : public EngineTest {
 protected:
  void SetUp() override {
    engine::setWallClock(&clock_);
    ASSERT_TRUE(server_.start());
  }
  void TearDown() override {
    HttpClient::destroyInstance();
    server_.stop();
    engine::setWallClock(nullptr);
    EngineTest::TearDown();
  }

  static HttpClient& client() { return *HttpClient::getInstance(); }

  HttpRequest* post(const std::string& url, const std::string& body, std::vector<Delivered>& into) {
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::Post);
    request->setUrl(url);
    request->setRequestData(body.data(), body.size());
    request->setResponseCallback([&into](HttpClient*, HttpResponse* response) {
      into.push_back({response->getResponseCode(), response->isSucceed(), response->getResponseDataString(),
                      response->getErrorBuffer(), std::this_thread::get_id(), response->getHttpRequest()});
    });
    client().send(request);
    return request;
  }

  // Steps frames (dt 0) until `done` holds, while the server sees the
  // client's requests and gives its replies.
  bool stepUntil(const std::function<bool()>& done) {
    return testsupport::stepFramesUntil(done, [this] { return server_.traffic(); });
  }
  static void stepFor(std::chrono::milliseconds duration) { testsupport::stepFramesFor(duration); }

  engine::ManualClock clock_;
  HttpTestServer server_;
};

TEST_F(HttpClientTest, PostGoesOutAsAFormAndItsAnswerArrivesOnTheMainThread) {
  server_.queueReply({200, "{\"status\":{}}"});
  std::vector<Delivered> delivered;
  HttpRequest* request = post(server_.url("/game"), "MSG={\"FUNC\":\"1\"}", delivered);
  // Nothing arrives outside a frame step: delivery goes through the main-thread queue.
  ASSERT_TRUE(server_.waitForRequests(1));
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(delivered.empty());
  ASSERT_TRUE(stepUntil([&] { return !delivered.empty(); }));

  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].code, 200);
  EXPECT_TRUE(delivered[0].succeeded);
  EXPECT_EQ(delivered[0].body, "{\"status\":{}}");
  EXPECT_EQ(delivered[0].thread, std::this_thread::get_id());
  EXPECT_EQ(delivered[0].request, request);
  const auto seen = server_.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/game");
  EXPECT_EQ(seen[0].body, "MSG={\"FUNC\":\"1\"}");
  EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(client().getPendingRequestCount(), 0u);
}

TEST_F(HttpClientTest, StatusDecidesSuccessAndKeepsCodeAndBody) {
  const struct {
    int status;
    bool succeeded;
  } cases[] = {{200, true}, {204, true}, {302, false}, {404, false}, {500, false}, {503, false}};
  for (const auto& entry : cases) {
    server_.queueReply({entry.status, entry.status == 204 ? "" : "answer"});
    std::vector<Delivered> delivered;
    post(server_.url("/"), "x", delivered);
    ASSERT_TRUE(stepUntil([&] { return !delivered.empty(); })) << entry.status;
    EXPECT_EQ(delivered[0].code, entry.status);
    EXPECT_EQ(delivered[0].succeeded, entry.succeeded) << entry.status;
    EXPECT_EQ(delivered[0].body, entry.status == 204 ? "" : "answer") << entry.status;
  }
}

// A body is refused past 32 MiB, whether its length is announced (refused
// before it comes) or not (chunked: refused as it passes the bound); one of
// exactly 32 MiB arrives whole.
TEST_F(HttpClientTest, ABodyPastTheBoundIsRefusedWhetherItsLengthIsAnnouncedOrNot) {
  for (const testsupport::BodyBoundCase& c : testsupport::bodyBoundCases(HttpClient::kMaxResponseBytes)) {
    server_.queueReply(c.reply());
    std::vector<Delivered> delivered;
    post(server_.url("/"), "x", delivered);
    ASSERT_TRUE(stepUntil([&] { return !delivered.empty(); })) << c.name;
    if (c.accepted) {
      EXPECT_EQ(delivered[0].code, 200) << c.name;
      EXPECT_TRUE(delivered[0].succeeded) << c.name;
      EXPECT_EQ(delivered[0].body.size(), c.bytes) << c.name;
      EXPECT_TRUE(delivered[0].body == c.body()) << c.name << ": the body is not the one sent";
    } else {
      EXPECT_EQ(delivered[0].code, HttpResponse::kNoAnswer) << c.name;
      EXPECT_FALSE(delivered[0].succeeded) << c.name;
      EXPECT_TRUE(delivered[0].body.empty()) << c.name;
      EXPECT_EQ(delivered[0].error, "response too large") << c.name;
    }
  }
}

TEST_F(HttpClientTest, NoServerIsCodeMinusOne) {
  // A port that was free a moment ago: the connect is refused.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), length), 0);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  std::vector<Delivered> delivered;
  post("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", "x", delivered);
  ASSERT_TRUE(stepUntil([&] { return !delivered.empty(); }));
  EXPECT_EQ(delivered[0].code, -1);
  EXPECT_FALSE(delivered[0].succeeded);
  EXPECT_FALSE(delivered[0].error.empty());
}

TEST_F(HttpClientTest, ReadTimeOutRunsOnTheEngineClockAndIsCodeMinusOne) {
  server_.queueReply({200, "late", 20s});
  client().setTimeoutForConnect(8);
  client().setTimeoutForRead(60);
  std::vector<Delivered> delivered;
  post(server_.url("/slow"), "x", delivered);
  ASSERT_TRUE(server_.waitForRequests(1));
  // Connected, so the connect time-out no longer applies; the read time-out
  // has not passed yet.
  clock_.advanceMilliseconds(59000);
  stepFor(150ms);
  EXPECT_TRUE(delivered.empty());
  clock_.advanceMilliseconds(1000);
  ASSERT_TRUE(stepUntil([&] { return !delivered.empty(); }));
  EXPECT_EQ(delivered[0].code, -1);
  EXPECT_FALSE(delivered[0].succeeded);
  EXPECT_TRUE(delivered[0].body.empty());
  server_.releaseHeld();
}

TEST_F(HttpClientTest, ConnectTimeOutRunsOnTheEngineClock) {
  testsupport::StalledTcpListener stalled;
  if (!stalled.ready()) GTEST_SKIP() << "no stalled listener here";
  client().setTimeoutForConnect(8);
  std::vector<Delivered> delivered;
  post("http://127.0.0.1:" + std::to_string(stalled.port()) + "/", "x", delivered);
  stepFor(150ms);
  clock_.advanceMilliseconds(7000);
  stepFor(100ms);
  EXPECT_TRUE(delivered.empty());
  clock_.advanceMilliseconds(1000);
  ASSERT_TRUE(stepUntil([&] { return !delivered.empty(); }));
  EXPECT_EQ(delivered[0].code, -1);
}

TEST_F(HttpClientTest, AnUnverifiableTlsPeerIsRefused) {
  testsupport::TempDir folder;
  std::string certificate, key;
  if (!testsupport::writeSelfSignedCertificate(folder.path(), certificate, key)) GTEST_SKIP() << "no openssl tool";
  HttpTestServer tlsServer(certificate, key);
  ASSERT_TRUE(tlsServer.start());
  tlsServer.setDefaultReply({200, "secret"});
  std::vector<Delivered> delivered;
  post(tlsServer.url("/"), "x", delivered);
  ASSERT_TRUE(stepUntil([&] { return !delivered.empty(); }));
  EXPECT_EQ(delivered[0].code, -1);
  EXPECT_TRUE(delivered[0].body.empty());
  EXPECT_EQ(tlsServer.requestCount(), 0u);
  tlsServer.stop();
}

TEST_F(HttpClientTest, RegistryHoldsTheTargetUntilDeliveryOrRemoval) {
  bool firstGone = false;
  bool secondGone = false;
  auto* first = new Watched(&firstGone);
  auto* second = new Watched(&secondGone);
  server_.setDefaultReply({200, "ok", 20s});
  std::vector<Delivered> delivered;
  HttpRequest* a = post(server_.url("/a"), "a", delivered);
  HttpRequest* b = post(server_.url("/b"), "b", delivered);
  HttpRequest* c = post(server_.url("/c"), "c", delivered);
  client().addTargetAndRequest(first, a);
  client().addTargetAndRequest(first, b);
  client().addTargetAndRequest(second, c);
  first->release();
  second->release();
  // The registry keeps both targets alive while their requests wait.
  EXPECT_FALSE(firstGone);
  EXPECT_TRUE(client().checkTargetByRequest(a));
  EXPECT_EQ(client().getTargetByRequest(b), first);
  EXPECT_EQ(client().getTargetByRequest(c), second);

  client().removeRequestByTarget(first);
  EXPECT_TRUE(firstGone);
  EXPECT_FALSE(client().checkTargetByRequest(a));
  EXPECT_FALSE(client().checkTargetByRequest(b));
  EXPECT_EQ(client().getTargetByRequest(a), nullptr);
  EXPECT_TRUE(client().checkTargetByRequest(c));

  // Delivery still happens (the caller checks the pair); it drops the pair of c.
  ASSERT_TRUE(server_.waitForRequests(3));
  server_.releaseHeld();
  ASSERT_TRUE(stepUntil([&] { return delivered.size() == 3; }));
  EXPECT_TRUE(secondGone);
  EXPECT_EQ(client().getRegisteredPairCount(), 0u);
}

TEST_F(HttpClientTest, AHundredConcurrentRequestsAllAnswerOnce) {
  server_.setResponder([](const HttpTestServer::Request& request) {
    return HttpTestServer::Reply{200, "echo:" + request.body};
  });
  std::vector<Delivered> delivered;
  for (int i = 0; i < 100; ++i) post(server_.url("/n"), std::to_string(i), delivered);
  ASSERT_TRUE(stepUntil([&] { return delivered.size() == 100; }));
  std::vector<bool> seen(100, false);
  for (const Delivered& each : delivered) {
    ASSERT_EQ(each.body.rfind("echo:", 0), 0u);
    const int index = std::stoi(each.body.substr(5));
    EXPECT_FALSE(seen[index]) << index;
    seen[index] = true;
  }
  stepFor(50ms);
  EXPECT_EQ(delivered.size(), 100u);
}

TEST_F(HttpClientTest, ShutdownWithTransfersInFlightCallsNothingAndFreesEverything) {
  server_.setDefaultReply({200, "late", 20s});
  bool targetGone = false;
  auto* target = new Watched(&targetGone);
  std::vector<Delivered> delivered;
  bool callbackStateGone = false;
  for (int i = 0; i < 20; ++i) {
    HttpRequest* request = post(server_.url("/held"), "x", delivered);
    client().addTargetAndRequest(target, request);
  }
  // One request whose callback owns an object: it must be freed at shutdown.
  {
    auto* owned = new Watched(&callbackStateGone);
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server_.url("/held"));
    engine::RefPtr<Watched> keep(owned);
    owned->release();
    request->setResponseCallback([keep](HttpClient*, HttpResponse*) {});
    client().send(request);
  }
  target->release();
  director().drainAutoreleasePool();
  ASSERT_TRUE(server_.waitForRequests(21));

  HttpClient::destroyInstance();
  EXPECT_EQ(server_.repliesGiven(), 0) << "the shutdown waited for the held replies";
  EXPECT_TRUE(targetGone);
  EXPECT_TRUE(callbackStateGone);
  server_.releaseHeld();
  stepFor(100ms);
  EXPECT_TRUE(delivered.empty());
}

TEST_F(HttpClientTest, AClientEndedInsideACallbackNeverDeliversToTheOneMadeAfterIt) {
  // Each answer names the path asked for; the first client's second answer
  // finishes a little after its first, so both wait in one delivery.
  server_.setResponder([](const HttpTestServer::Request& request) {
    HttpTestServer::Reply reply{200, request.path};
    if (request.path == "/old/2") reply.delay = 100ms;
    if (request.path.rfind("/new/", 0) == 0) reply.delay = 300ms;
    return reply;
  });
  std::vector<Delivered> old, fresh;
  HttpClient* first = &client();
  HttpClient* second = nullptr;
  HttpRequest* request = HttpRequest::create();
  request->setUrl(server_.url("/old/1"));
  request->setResponseCallback([&](HttpClient*, HttpResponse*) {
    HttpClient::destroyInstance();
    second = &client();
    // Its transfers are numbered from the start again, like the old ones.
    post(server_.url("/new/1"), "x", fresh);
    post(server_.url("/new/2"), "x", fresh);
  });
  client().send(request);
  post(server_.url("/old/2"), "x", old);
  ASSERT_TRUE(server_.waitForRequests(2));
  std::this_thread::sleep_for(400ms);

  ASSERT_TRUE(stepUntil([&] { return fresh.size() == 2; }));
  stepFor(100ms);
  EXPECT_EQ(second, first) << "the new client stands where the old one stood";
  EXPECT_TRUE(old.empty()) << "the ended client's answer went nowhere";
  ASSERT_EQ(fresh.size(), 2u);
  std::vector<std::string> bodies = {fresh[0].body, fresh[1].body};
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies, (std::vector<std::string>{"/new/1", "/new/2"}));
  EXPECT_EQ(client().getPendingRequestCount(), 0u);
}

// The backlog of this process's socket listening on 127.0.0.1:port; -1 when none is found.
int listenBacklogOf(uint16_t port) {
  DIR* folder = ::opendir("/proc/self/fd");
  if (!folder) return -1;
  int backlog = -1;
  while (dirent* entry = ::readdir(folder)) {
    const int fd = std::atoi(entry->d_name);
    sockaddr_in address{};
    socklen_t length = sizeof address;
    int listening = 0;
    socklen_t flagLength = sizeof listening;
    if (fd <= 2 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        address.sin_family != AF_INET || ntohs(address.sin_port) != port ||
        ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagLength) != 0 || !listening) {
      continue;
    }
    // For a listening socket the kernel reports its backlog in tcpi_sacked.
    tcp_info info{};
    socklen_t infoLength = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &infoLength) == 0) backlog = static_cast<int>(info.tcpi_sacked);
  }
  ::closedir(folder);
  return backlog;
}

// With the library's backlog of 5 a burst of connects overflowed the queue and
// the dropped ones came again only after the kernel's 1 s, 3 s, 7 s retries, so
// on a busy machine the requests of the tests above arrived after their waits.
TEST(HttpTestServerTest, ListensWithABacklogThatHoldsABurstOfRequests) {
  HttpTestServer server;
  ASSERT_TRUE(server.start());
  EXPECT_GE(listenBacklogOf(server.port()), 128);
  server.stop();
}

}  // namespace
