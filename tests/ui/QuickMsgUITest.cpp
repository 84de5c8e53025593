// The battle's chat panel played by touches on the loopback battle server:
// the chat button, the two tabs, the seven quick messages as team signals
// with their 3 s wait, typed chat to the team or to all players from the
// keyboard (empty text refused, at most 100 characters), the record of the
// echoed lines, and a touch outside the panel. Then three clients on one
// server: what a teammate and an enemy send reaches the scene's chat list
// and notices only as far as its scope goes, and every client keeps the same
// state hashes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/component/EfRichText.h"
#include "Common/component/EffectsLayer.h"
#include "battle/logic/BattleLogic.h"
#include "battle/scene/LiveSceneKit.h"
#include "engine/label/Label.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/EditBox.h"
#include "support/NodeTaps.h"
#include "support/RichTextShown.h"
#include "support/ToastProbe.h"
#include "ui/Panels/battleUI/BattleChatMessages.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/battleUI/BattleTips.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/QuickMsgUI.h"
#include "ui/Panels/battleUI/TipsNode.h"
#include "ui/Panels/hallUI/SoldiersGroup/MatchChatList.h"

namespace {

using namespace scenetest;
using Bytes = std::vector<uint8_t>;

constexpr int64_t kMate = 1003;

int32_t idOf(const Bytes& message) {
  int32_t id = 0;
  if (message.size() >= 4) std::memcpy(&id, message.data(), 4);
  return id;
}

template <typename T>
T at(const Bytes& message, size_t offset) {
  T value{};
  if (message.size() >= offset + sizeof(T)) std::memcpy(&value, message.data() + offset, sizeof(T));
  return value;
}

std::vector<std::string> shown(const MatchChatList* list) {
  std::vector<std::string> lines;
  if (list == nullptr) return lines;
  for (const MatchChatList::ChatInfo& record : list->getRecords()) {
    EfRichText* text = EfRichText::create();
    text->setString(record.text);
    lines.push_back(testsupport::shownText(text));
  }
  return lines;
}

std::vector<std::string> tipTexts() {
  std::vector<std::string> texts;
  if (BattleTips::existingInstance() == nullptr) return texts;
  for (const TipsNode* tip : BattleTips::existingInstance()->getTips()) texts.push_back(tip->getLabel()->getString());
  return texts;
}

// What a headless client's connection delivered.
class Received : public engine::Object {
 public:
  void onMessage(void* data, unsigned length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    messages.emplace_back(bytes, bytes + length);
  }
  std::vector<Bytes> of(int32_t id) const {
    std::vector<Bytes> found;
    for (const Bytes& message : messages) {
      if (idOf(message) == id) found.push_back(message);
    }
    return found;
  }
  std::vector<Bytes> messages;
};

class QuickMsgUITest : public LiveSceneFixture {
 protected:
  void SetUp() override {
    LiveSceneFixture::SetUp();
    BattleScreenSet::install();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
  }
  void TearDown() override {
    otherClients.clear();
    afterFrame = nullptr;
    if (mate != nullptr) mate->socket.removeCallback(&mateReceived);
    if (enemy != nullptr) enemy->socket.removeCallback(&enemyReceived);
    mate.reset();
    enemy.reset();
    LiveSceneFixture::TearDown();
    Singleton<BattleTips>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
  }
  // Connects and plays past the HUD's opening.
  void open() {
    connect(defaultUnits(), loading);
    if (HasFatalFailure()) return;
    advanceBattleTo(1000);
    play(10.0);
    ASSERT_NE(battleUI(), nullptr);
    ASSERT_NE(panel(), nullptr);
  }
  BattleUI* battleUI() const { return dynamic_cast<BattleUI*>(scene->getBattleUI()); }
  QuickMsgUI* panel() const { return battleUI()->getQuickMsgUI(); }
  engine::Node* named(const std::string& name) const { return testsupport::find(battleUI(), name); }
  void tapNode(const engine::Node* node) {
    testsupport::tap(node);
    play(0.1);
  }
  void tapNamed(const std::string& name) { tapNode(named(name)); }
  engine::Node* quickMsgButton(int tag) const { return panel()->getQuickMsgLayer()->getChildByTag(tag); }
  // Opens the panel and taps a quick message.
  void quickMessage(int tag) {
    tapNamed("battle_item_chat");
    ASSERT_TRUE(panel()->isVisible());
    tapNode(quickMsgButton(tag));
  }
  // The keyboard of the typing button: the text typed, then the return key.
  void type(const std::string& text) {
    tapNamed("m_pTypingBtn");
    engine::EditBox* editing = engine::EditBox::getEditingBox();
    ASSERT_EQ(editing, panel()->getEditBox()) << "the typing button opens the keyboard";
    ASSERT_EQ(editing->getText(), "") << "the box starts empty";
    editing->insertText(text);
    editing->pressReturn();
    play(0.1);
  }
  std::vector<Bytes> sent(int32_t id) const {
    std::vector<Bytes> found;
    for (const Bytes& request : requests) {
      if (idOf(request) == id) found.push_back(request);
    }
    return found;
  }
  std::string label(const std::string& member, int tag) const {
    auto* text = dynamic_cast<engine::Label*>(named(member)->getChildByTag(tag));
    return text != nullptr ? text->getString() : "<none>";
  }
  std::string frameOf(const std::string& member, int tag) const {
    auto* sprite = dynamic_cast<engine::Sprite*>(named(member)->getChildByTag(tag));
    return sprite != nullptr ? sprite->getSourceName() : "<none>";
  }
  // Plays until `done` holds (bounded).
  bool waitFor(const std::function<bool()>& done) {
    for (int k = 0; k < 100 && !done(); ++k) play(0.1);
    return done();
  }
  // Until the scene's chat list holds `count` lines.
  bool waitForLines(size_t count) {
    return waitFor([this, count] { return battleUI()->getChatList()->getRecords().size() == count; });
  }

  std::vector<int64_t> loading{kOwn};
  std::unique_ptr<HeadlessClient> mate;
  std::unique_ptr<HeadlessClient> enemy;
  Received mateReceived;
  Received enemyReceived;
};

TEST_F(QuickMsgUITest, QuickMessagesAreTeamSignalsOfTheirKindWithAThreeSecondWait) {
  open();
  EXPECT_FALSE(panel()->isVisible()) << "the panel starts hidden";
  quickMessage(1);
  EXPECT_FALSE(panel()->isVisible()) << "a quick message hides the panel";
  play(1.9);
  quickMessage(7);
  EXPECT_EQ(sent(battlechat::kReqTeamSignal).size(), 1u) << "2 s after the first: only a tip";
  EXPECT_EQ(tipTexts(), std::vector<std::string>{"发言太快了，请稍后再试"});
  play(0.9);
  quickMessage(7);
  const std::vector<Bytes> signals = sent(battlechat::kReqTeamSignal);
  ASSERT_EQ(signals.size(), 2u) << "3.1 s after the first it goes";
  EXPECT_EQ(signals[0], battlechat::encodeTeamSignal(kOwn, 10001, 1, 0.0f, 0.0f));
  EXPECT_EQ(signals[1], battlechat::encodeTeamSignal(kOwn, 10007, 1, 0.0f, 0.0f));
  EXPECT_EQ(server->failures(), std::vector<std::string>{});
}

TEST_F(QuickMsgUITest, TheTabsSwapTheirPicturesAndContentAndATouchOutsideHidesThePanel) {
  open();
  tapNamed("battle_item_chat");
  ASSERT_TRUE(panel()->isVisible());
  EXPECT_EQ(dynamic_cast<engine::Label*>(quickMsgButton(3)->getChildByTag(2))->getString(), "撤退！");
  tapNamed("m_pRecordTabBtn");
  EXPECT_TRUE(testsupport::isShown(panel()->getChatListNode()));
  EXPECT_FALSE(panel()->getQuickMsgLayer()->isVisible());
  EXPECT_EQ(frameOf("m_pRecordTabBtn", 1), "quickMsgUI_tab_btn1_select.png.png");
  EXPECT_EQ(frameOf("m_pRecordTabBtn", 2), "quickMsgUI_record_icon_select.png");
  EXPECT_EQ(frameOf("m_pMsgTabBtn", 1), "quickMsgUI_tab_btn2_unselect.png");
  EXPECT_EQ(frameOf("m_pMsgTabBtn", 2), "quickMsgUI_msg_icon_unselect.png");
  tapNamed("m_pMsgTabBtn");
  EXPECT_FALSE(panel()->getChatListNode()->isVisible());
  EXPECT_TRUE(panel()->getQuickMsgLayer()->isVisible());
  EXPECT_EQ(frameOf("m_pMsgTabBtn", 1), "quickMsgUI_tab_btn2_select.png.png");
  EXPECT_EQ(frameOf("m_pRecordTabBtn", 1), "quickMsgUI_tab_btn1_unselect.png.png");
  EXPECT_TRUE(panel()->isVisible()) << "tabs keep the panel open";

  tapNamed("m_outsideLayer");
  EXPECT_FALSE(panel()->isVisible());
  tapNamed("battle_item_chat");
  EXPECT_TRUE(panel()->isVisible());
  tapNamed("battle_item_chat");
  EXPECT_FALSE(panel()->isVisible()) << "the chat button closes what it opened";
  EXPECT_TRUE(sent(battlechat::kReqTeamSignal).empty());
}

TEST_F(QuickMsgUITest, TypedChatGoesToTheTeamOrToAllAndItsEchoFillsBothLists) {
  open();
  tapNamed("battle_item_chat");
  tapNamed("m_pRecordTabBtn");
  EXPECT_EQ(label("m_pOwnBtn", 3), "队伍");
  type("ok");
  tapNamed("m_pOwnBtn");
  EXPECT_EQ(label("m_pOwnBtn", 3), "全部");
  EXPECT_FALSE(panel()->isTeamOnly());
  type("hi");
  type("");
  EXPECT_EQ(tipTexts(), std::vector<std::string>{"输入内容不能为空"});
  // 120 two-byte characters: the box keeps 100 whole ones.
  std::string long_;
  for (int k = 0; k < 120; ++k) long_ += "é";
  type(long_);

  const std::vector<Bytes> chats = sent(battlechat::kReqChat);
  ASSERT_EQ(chats.size(), 3u) << "the empty text sends nothing";
  EXPECT_EQ(chats[0], battlechat::encodeChat(1, "ok"));
  EXPECT_EQ(chats[1], battlechat::encodeChat(battlechat::kScopeAll, "hi"));
  std::string hundred;
  for (int k = 0; k < 100; ++k) hundred += "é";
  EXPECT_EQ(chats[2], battlechat::encodeChat(battlechat::kScopeAll, hundred));

  ASSERT_TRUE(waitForLines(3));
  const std::vector<std::string> lines = {"P1001: ok", "[全部] P1001: hi", "[全部] P1001: " + hundred};
  EXPECT_EQ(shown(battleUI()->getChatList()), lines);
  EXPECT_EQ(shown(panel()->getRecordList()), lines);
  EXPECT_EQ(server->failures(), std::vector<std::string>{});
}

// --- Three clients ------------------------------------------------------------------

TEST_F(QuickMsgUITest, ATeammatesLinesAndSignalsReachTheSceneAndAnEnemysTeamTalkDoesNot) {
  morePlayers.push_back(startPlayer(kMate, 1, 3));
  loading = {kOwn, kEnemy, kMate};
  beforeStart = [this] {
    mate = std::make_unique<HeadlessClient>(*server, kMate);
    enemy = std::make_unique<HeadlessClient>(*server, kEnemy);
    for (const int32_t id : {battlechat::kChatEcho, battlechat::kReqTeamSignal + 10000}) {
      mate->socket.addCallback(id, &mateReceived, &Received::onMessage);
      enemy->socket.addCallback(id, &enemyReceived, &Received::onMessage);
    }
  };
  otherClients.push_back({kMate, &mate});
  otherClients.push_back({kEnemy, &enemy});
  afterFrame = [this] {
    if (mate != nullptr) mate->runFrames();
    if (enemy != nullptr) enemy->runFrames();
  };
  open();
  ASSERT_TRUE(mate->logic.isStarted());
  ASSERT_TRUE(enemy->logic.isStarted());

  // The scene's player talks through the panel: a quick message, a team line
  // and a line to all.
  quickMessage(2);
  tapNamed("battle_item_chat");
  tapNamed("m_pRecordTabBtn");
  type("push");
  tapNamed("m_pOwnBtn");
  type("gg");
  // The others send what their clients build: the teammate a quick message
  // and a team line, the enemy a quick message, a team line and a line to all.
  const int32_t talkedAt = scene->getBattleLogic()->getBattleTime();
  const auto send = [](HeadlessClient& client, const Bytes& request) {
    client.network->sendToBattleServer(request.data(), request.size());
  };
  // One client after the other: messages of two connections reach the
  // server in either order.
  send(*mate, battlechat::encodeTeamSignal(kMate, battlechat::quickMsgKind(4), 1, 0.0f, 0.0f));
  send(*mate, battlechat::encodeChat(1, "mate here"));
  ASSERT_TRUE(waitForLines(3));
  ASSERT_TRUE(waitFor([this] { return enemyReceived.of(battlechat::kReqTeamSignal + 10000).size() == 2; }));
  send(*enemy, battlechat::encodeTeamSignal(kEnemy, battlechat::quickMsgKind(5), 2, 0.0f, 0.0f));
  send(*enemy, battlechat::encodeChat(2, "secret plan"));
  send(*enemy, battlechat::encodeChat(battlechat::kScopeAll, "hello all"));
  ASSERT_TRUE(waitFor([this] { return enemyReceived.of(battlechat::kReqTeamSignal + 10000).size() == 3; }));
  ASSERT_TRUE(waitForLines(4));
  play(0.5);

  EXPECT_EQ(shown(battleUI()->getChatList()),
            (std::vector<std::string>{"P1001: push", "[全部] P1001: gg", "P1003: mate here", "[全部] P1002: hello all"}));
  EXPECT_EQ(shown(panel()->getRecordList()), shown(battleUI()->getChatList()));
  // A notice replaces the one before: the teammate's quick message is the
  // last shown, the enemy's never came.
  const std::vector<std::string> toasts = testsupport::toastTexts();
  ASSERT_FALSE(toasts.empty());
  EXPECT_NE(toasts[0].find("需要支援！"), std::string::npos) << toasts[0];
  for (const std::string& toast : toasts) EXPECT_EQ(toast.find("小心！"), std::string::npos) << toast;

  // What the other clients were sent, each stamped by the server: the
  // teammate had the scene's three lines, the enemy only the line to all.
  const auto senders = [](const std::vector<Bytes>& echoes) {
    std::vector<std::string> texts;
    for (const Bytes& echo : echoes) {
      texts.push_back(std::to_string(at<int64_t>(echo, 12)) + ":" +
                      std::string(echo.begin() + battlechat::kChatEchoHeaderSize, echo.end()));
    }
    return texts;
  };
  EXPECT_EQ(senders(mateReceived.of(battlechat::kChatEcho)),
            (std::vector<std::string>{"1001:push", "1001:gg", "1003:mate here", "1002:hello all"}));
  EXPECT_EQ(senders(enemyReceived.of(battlechat::kChatEcho)),
            (std::vector<std::string>{"1001:gg", "1002:secret plan", "1002:hello all"}));
  // Every client gets the signals; each carries its sender's team, so only
  // that team's clients show them.
  std::vector<std::string> signals;
  for (const Bytes& echo : enemyReceived.of(battlechat::kReqTeamSignal + 10000)) {
    signals.push_back(std::to_string(at<int64_t>(echo, 12)) + " kind " + std::to_string(at<int16_t>(echo, 20)) +
                      " team " + std::to_string(at<int16_t>(echo, 22)));
  }
  EXPECT_EQ(signals, (std::vector<std::string>{"1001 kind 10002 team 1", "1003 kind 10004 team 1",
                                               "1002 kind 10005 team 2"}));

  // Every client hashes alike.
  const std::vector<TickHash>& shownHashes = scene->hashes;
  for (const HeadlessClient* other : {mate.get(), enemy.get()}) {
    const size_t common = std::min(shownHashes.size(), other->hashes.size());
    ASSERT_GT(common, 0u);
    EXPECT_GT(shownHashes[common - 1].time, talkedAt) << "the ticks compared run past the talk";
    EXPECT_EQ(std::vector<TickHash>(shownHashes.begin(), shownHashes.begin() + static_cast<std::ptrdiff_t>(common)),
              std::vector<TickHash>(other->hashes.begin(), other->hashes.begin() + static_cast<std::ptrdiff_t>(common)));
  }
  EXPECT_EQ(server->failures(), std::vector<std::string>{});
}

}  // namespace
