// Talking in battle: the typed-chat and team-signal requests byte for byte,
// chat echoes from the battle connection as lines of the HUD's chat list
// (escaped player text, short and unknown messages refused), and the team
// voice room over the desktop voice stand-in and the desktop Java layer's
// permission answer: stored switches, the API-level, room-class and guide
// gates, the catch-up, and the rejoin after a return to the foreground.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Common/component/EfRichText.h"
#include "Common/component/MenuItemCheckBox.h"
#include "app/AppDelegate.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/unit/BattleUnitManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/LanguageManager.h"
#include "info/ClientInfo.h"
#include "info/PlayerInfo.h"
#include "network/GVoiceManager.h"
#include "network/JNICallManager.h"
#include "network/JavaBridge.h"
#include "network/NetManager.h"
#include "platform/desktop/DesktopJavaLayer.h"
#include "platform/desktop/DesktopTeamVoice.h"
#include "support/LogCapture.h"
#include "support/RichTextShown.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/battleUI/BattleChatMessages.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/hallUI/SoldiersGroup/MatchChatList.h"

namespace {

using Bytes = std::vector<uint8_t>;

// kOwn and kMate join team 1 in SetUp and kEnemy joins team 2, so an echo can be varied by sender
// and by scope.
constexpr int64_t kOwn = 11;
constexpr int64_t kMate = 12;
constexpr int64_t kEnemy = 21;
constexpr int32_t kRoomId = 5077;

// The first four bytes are the message number, low byte first: 0x72 0x11 0x01 0x00 is 0x00011172,
// or 70002. A 16-bit scope follows, then the text with neither length nor terminator, so "ok"
// makes 4 + 2 + 2 = 8 bytes and an empty text leaves the 6-byte head.
TEST(BattleChatRequests, TwoLettersToTheTeamOfPlayer2AreEightBytesAndToAllTheScopeIs0) {
  EXPECT_EQ(battlechat::encodeChat(2, "ok"), (Bytes{0x72, 0x11, 0x01, 0x00, 0x02, 0x00, 'o', 'k'}));
  EXPECT_EQ(battlechat::encodeChat(battlechat::kScopeAll, "ok"), (Bytes{0x72, 0x11, 0x01, 0x00, 0x00, 0x00, 'o', 'k'}));
  EXPECT_EQ(battlechat::encodeChat(2, "").size(), 6u);
}

// The fields add up to 4 + 8 + 2 + 2 + 8 = 24 bytes, each low byte first: 0x17 0x27 is 0x2717, or
// 10007.
TEST(BattleChatRequests, AQuickMessageIsA24ByteTeamSignalOfItsKind) {
  const Bytes expected = {0xef, 0x11, 0x01, 0x00,                          // 70127
                          0x0b, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // player 11
                          0x17, 0x27,                                      // kind 10007
                          0x02, 0x00,                                      // team 2
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};  // tile (0, 0)
  EXPECT_EQ(battlechat::encodeTeamSignal(kOwn, battlechat::quickMsgKind(7), 2, 0.0f, 0.0f), expected);
  // Index 7 gives 10007, while 0 and 8 fall back to 10001, the kind of message 1.
  const struct {
    int index;
    int16_t kind;
  } kinds[] = {{1, 10001}, {2, 10002}, {7, 10007}, {0, 10001}, {8, 10001}};
  for (const auto& each : kinds) EXPECT_EQ(battlechat::quickMsgKind(each.index), each.kind) << each.index;
}

// Builds an echo as the battle connection delivers it: number at 0, frame at 4, time at 8, sender
// at 12, scope at 20, text from 22. memcpy copes with the 8-byte sender at offset 12, which is not
// aligned for a direct store. The text has no length field, so only the message size or a zero
// byte can end it.
Bytes chatEcho(int64_t sender, int16_t scope, const std::string& text) {
  Bytes bytes(22 + text.size(), 0);
  const int32_t id = battlechat::kChatEcho;
  const int32_t frame = 7;
  const int32_t time = 700;
  std::memcpy(bytes.data(), &id, 4);
  std::memcpy(bytes.data() + 4, &frame, 4);
  std::memcpy(bytes.data() + 8, &time, 4);
  std::memcpy(bytes.data() + 12, &sender, 8);
  std::memcpy(bytes.data() + 20, &scope, 2);
  if (!text.empty()) std::memcpy(bytes.data() + 22, text.data(), text.size());
  return bytes;
}

// Fixture for a battle of three players on one BattleLogic. A test changes stored switches, API
// level or room class first and then calls open(), because the HUD joins the voice room while
// open() settles. hud_ holds one HUD at a time, so a test that opens a second one removes the
// first.
class BattleVoiceChatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<testsupport::ScreenHarness>();
    harness_->openScreenScene();
    // The engine and the bridge get plain pointers to fixture members, so TearDown has to install
    // nullptr before those members are destroyed.
    TeamVoiceEngine::install(&voice_);
    JNICallManager::instance(true);
    JavaBridge::install(java_.get());
    PlayerInfo::instance(true)->setPlayerId(kOwn);
    PlayerInfo::instance(true)->setTeam(1);
    PlayerInfo::instance(true)->setRoomId(kRoomId);
    // 24 passes the voice gate, which refuses below 23; room class 20 further down passes as well,
    // so voice works unless a test changes one of them.
    ClientInfo::instance(true)->setOSVersionInt(24);
    GVoiceManager::instance(true)->init();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    logic_.setRoomClass(20);
    addPlayer(kOwn, 1, "Own");
    // This name contains a colour mark, so a line from this player also checks that names are
    // escaped and not read as markup.
    addPlayer(kMate, 1, "Mate#fdc=162#");
    addPlayer(kEnemy, 2, "Foe");
  }
  void TearDown() override {
    // The HUD goes first, while the managers cleared below still exist. Dropping hud_ may not be
    // enough to destroy it: the autorelease pool can hold references until it is drained.
    if (hud_) hud_->removeFromParent();
    hud_.reset();
    harness_->scene()->removeAllChildren();
    engine::AutoreleasePool::getInstance().drain();
    Singleton<GVoiceManager>::singletonClearFunc();
    Singleton<JNICallManager>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
    Singleton<BattleUnitManager>::singletonClearFunc();
    Singleton<ClientInfo>::singletonClearFunc();
    JavaBridge::install(nullptr);
    TeamVoiceEngine::install(nullptr);
    harness_.reset();
  }
  void addPlayer(int64_t id, int16_t team, const std::string& name) {
    BattlePlayer player;
    player.setPlayerId(id);
    player.setTeam(team);
    player.setName(name);
    logic_.addPlayer(player);
  }
  static void store(const char* key, const char* value) {
    engine::SettingsStore::getInstance().setStringForKey(key, value);
  }
  static std::string stored(const char* key) { return engine::SettingsStore::getInstance().getStringForKey(key); }
  BattleUI* open() {
    BattlePlayer* own = logic_.getPlayer(kOwn);
    own->setLogic(&logic_);
    logic_.setSelf(own);
    hud_ = engine::RefPtr<BattleUI>(BattleUI::create(own));
    harness_->scene()->addChild(hud_.get(), 1);
    settle();
    return hud_.get();
  }
  // Frames until the voice answers and the Java layer's messages are in.
  void settle() {
    for (int k = 0; k < 3; ++k) harness_->frame();
  }
  std::vector<desktop::VoiceCall> calls(const char* operation) const { return voice_.callsOf(operation); }
  // Hands the bytes straight to the battle socket's dispatcher, with no connection involved. The
  // message is taken by value, so the call works on a buffer of its own.
  void receive(Bytes message) {
    g_SocketBattle.responseDistribute(message.data(), static_cast<unsigned>(message.size()));
  }
  // Sets each record's markup in a fresh rich text and reads back what would be seen: a line's own
  // colour marks vanish, and escaped ones from a player stay as characters.
  std::vector<std::string> shownLines() const {
    std::vector<std::string> lines;
    for (const MatchChatList::ChatInfo& record : hud_->getChatList()->getRecords()) {
      EfRichText* text = EfRichText::create();
      text->setString(record.text);
      lines.push_back(testsupport::shownText(text));
    }
    return lines;
  }

  std::unique_ptr<testsupport::ScreenHarness> harness_;
  desktop::DesktopTeamVoice voice_;
  std::unique_ptr<desktop::DesktopJavaLayer> java_ = std::make_unique<desktop::DesktopJavaLayer>(
      desktop::DesktopJavaConfig{});
  BattleLogic logic_;
  engine::RefPtr<BattleUI> hud_;
};

// --- Chat echoes ------------------------------------------------------------------

struct EchoCase {
  const char* name;
  int64_t sender;
  int16_t scope;
  std::string text;
  size_t cut;  // bytes taken off the end of the message
  std::vector<std::string> markupParts;  // each in the line's markup; empty: no line
  std::string shown;
  // Text the log must contain; when empty, the log must not mention 80002 at all.
  std::string log;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// the raw bytes of the struct.
void PrintTo(const EchoCase& row, std::ostream* out) { *out << row.name; }

class BattleChatEchoTest : public BattleVoiceChatTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(BattleChatEchoTest, AnEchoBecomesTheLineOfItsSenderAndScope) {
  const EchoCase& row = GetParam();
  open();
  testsupport::LogCapture log;
  Bytes message = chatEcho(row.sender, row.scope, row.text);
  // With cut 1 and no text, 22 bytes become 21, one short of the end of the scope field.
  message.resize(message.size() - row.cut);
  receive(message);
  const std::vector<MatchChatList::ChatInfo>& records = hud_->getChatList()->getRecords();
  if (row.markupParts.empty()) {
    EXPECT_TRUE(records.empty());
  } else {
    ASSERT_EQ(records.size(), 1u);
    for (const std::string& part : row.markupParts) EXPECT_NE(records[0].text.find(part), std::string::npos) << part;
    EXPECT_GT(records[0].size.height, 0.0f) << "measured when it came";
    EXPECT_EQ(shownLines(), std::vector<std::string>{row.shown});
    EXPECT_EQ(hud_->getChatList()->getShownCopy().size(), 1u);
  }
  if (row.log.empty()) {
    EXPECT_FALSE(log.contains("80002"));
  } else {
    EXPECT_TRUE(log.contains(row.log)) << row.log;
  }
}

// Colour 162 marks a teammate and 161 an opponent. The prefix [全部] is missing only when the scope
// equals the own team, 1; scope 2 from the opponent still gets it. The zero-byte row passes its
// length, 5, because a plain literal would already stop at "ab". The unknown sender 99 is dropped
// without a log entry naming 80002, unlike the short message.
INSTANTIATE_TEST_SUITE_P(
    Rows, BattleChatEchoTest,
    ::testing::Values(
        EchoCase{"mate_team_line", kMate, 1, "go", 0, {"#fdc=162#"}, "Mate#fdc=162#: go", ""},
        EchoCase{"mate_all_line", kMate, 0, "go", 0, {"#fdc=162#[全部] "}, "[全部] Mate#fdc=162#: go", ""},
        EchoCase{"enemy_team_line", kEnemy, 2, "hey", 0, {"#fdc=161#[全部] "}, "[全部] Foe: hey", ""},
        EchoCase{"enemy_all_line", kEnemy, 0, "hey", 0, {"#fdc=161#[全部] "}, "[全部] Foe: hey", ""},
        EchoCase{"exactly_22_bytes", kEnemy, 0, "", 0, {"#fdc=161#"}, "[全部] Foe: ", ""},
        EchoCase{"forged_span_in_text", kMate, 1, "#/fdc##fdc=161#x", 0, {"#fdc=162#"}, "Mate#fdc=162#: #/fdc##fdc=161#x", ""},
        EchoCase{"text_ends_at_a_zero", kMate, 1, std::string("ab\0cd", 5), 0, {"#fdc=162#"}, "Mate#fdc=162#: ab", ""},
        EchoCase{"21_bytes", kMate, 1, "", 1, {}, "", "chat echo 80002 of 21 bytes refused: needs 22"},
        EchoCase{"unknown_sender", 99, 1, "x", 0, {}, "", ""}),
    [](const ::testing::TestParamInfo<EchoCase>& info) { return std::string(info.param.name); });

TEST_F(BattleVoiceChatTest, AnEndedBattleAddsNoLineAndTheHudsCallbackGoesWithIt) {
  open();
  logic_.setEnded(true);
  receive(chatEcho(kMate, 1, "late"));
  EXPECT_TRUE(hud_->getChatList()->getRecords().empty());
  logic_.setEnded(false);
  const size_t before = g_SocketBattle.handlerCount(battlechat::kChatEcho);
  hud_->removeFromParent();
  hud_.reset();
  engine::AutoreleasePool::getInstance().drain();
  // The HUD's own and its quick-message panel's.
  EXPECT_EQ(g_SocketBattle.handlerCount(battlechat::kChatEcho), before - 2);
}

// --- Voice ------------------------------------------------------------------------

TEST_F(BattleVoiceChatTest, ANewDeviceJoinsTheTeamRoomWithBothSwitchesTickedAndOpensNothing) {
  // Nothing is stored yet, and a ticked box means switched off: both are ticked while speaker and
  // microphone stay closed. The room is joined even so.
  BattleUI* hud = open();
  ASSERT_EQ(calls("joinTeamRoom").size(), 1u);
  EXPECT_EQ(calls("joinTeamRoom")[0].arguments[0], "roomId5077_1");
  EXPECT_EQ(voice_.joinedRoom(), "roomId5077_1");
  EXPECT_TRUE(hud->getVoiceOutItem()->isChecked());
  EXPECT_TRUE(hud->getVoiceInItem()->isChecked());
  EXPECT_FALSE(voice_.isSpeakerOpen());
  EXPECT_FALSE(voice_.isMicrophoneOpen());
}

TEST_F(BattleVoiceChatTest, ASpeakerSwitchedOnInOneBattleOpensAfterJoiningTheNext) {
  BattleUI* hud = open();
  // The tap unticks the box, opens the speaker without another frame and stores "1", which the
  // next HUD reads.
  ASSERT_TRUE(testsupport::tap(hud->getVoiceInItem()));
  EXPECT_TRUE(voice_.isSpeakerOpen());
  EXPECT_EQ(stored(BattleUI::kVoiceInKey), "1");
  hud->removeFromParent();
  hud_.reset();
  // The HUD has to be destroyed before the room is left, so the pool is drained; settle() then
  // lets the voice engine answer before the next join.
  engine::AutoreleasePool::getInstance().drain();
  settle();
  EXPECT_EQ(voice_.joinedRoom(), "") << "leaving the battle leaves the room";
  EXPECT_FALSE(voice_.isSpeakerOpen());

  hud = open();
  EXPECT_FALSE(hud->getVoiceInItem()->isChecked());
  EXPECT_TRUE(voice_.isSpeakerOpen());
  EXPECT_FALSE(voice_.isMicrophoneOpen());
}

TEST_F(BattleVoiceChatTest, TheMicrophoneOpensOnlyOnAGrantedPermissionAndARefusalStores0) {
  desktop::DesktopJavaConfig granting;
  granting.permissions[ClientInfo::PermissionRecordAudio] = true;
  // Assigning java_ destroys the layer the bridge still points to, so the new one must be
  // installed straight after.
  java_ = std::make_unique<desktop::DesktopJavaLayer>(granting);
  JavaBridge::install(java_.get());
  store(BattleUI::kVoiceOutKey, "1");
  BattleUI* hud = open();
  EXPECT_TRUE(voice_.isMicrophoneOpen()) << "the join asked for the permission and it was granted";
  EXPECT_FALSE(hud->getVoiceOutItem()->isChecked());

  ASSERT_TRUE(testsupport::tap(hud->getVoiceOutItem()));
  EXPECT_FALSE(voice_.isMicrophoneOpen());
  EXPECT_EQ(stored(BattleUI::kVoiceOutKey), "0");

  java_ = std::make_unique<desktop::DesktopJavaLayer>(desktop::DesktopJavaConfig{});
  JavaBridge::install(java_.get());
  // Switching on now has to wait for the Java layer's answer, hence settle(). The refusal ends
  // with the box ticked and "0" stored.
  ASSERT_TRUE(testsupport::tap(hud->getVoiceOutItem()));
  settle();
  EXPECT_FALSE(voice_.isMicrophoneOpen());
  EXPECT_TRUE(hud->getVoiceOutItem()->isChecked());
  EXPECT_EQ(stored(BattleUI::kVoiceOutKey), "0");
}

TEST_F(BattleVoiceChatTest, BelowApiLevel23TheSwitchesShowTheToastAndNothingJoins) {
  ClientInfo::instance(true)->setOSVersionInt(22);
  // The stored "1" shows that the API gate outranks the switch: the speaker stays closed and the
  // box ticked. Exactly one toast is expected after the tap, so opening the HUD must not add
  // another.
  store(BattleUI::kVoiceInKey, "1");
  BattleUI* hud = open();
  EXPECT_TRUE(calls("joinTeamRoom").empty());
  ASSERT_TRUE(testsupport::tap(hud->getVoiceInItem()));
  EXPECT_TRUE(hud->getVoiceInItem()->isChecked());
  EXPECT_FALSE(voice_.isSpeakerOpen());
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:安卓6.0以上版本可支持语音"});
}

TEST_F(BattleVoiceChatTest, RoomClass4AndGuideModeNeverJoinAndKeepTheSwitchesTicked) {
  // Types 40 and 49 share the tens digit 4. The guide row uses 20, with which other tests do join,
  // so guide mode alone must stop it.
  const struct {
    const char* name;
    int16_t roomType;
    int32_t guideMode;
  } rows[] = {{"room_type_40", 40, 0}, {"room_type_49", 49, 0}, {"guide_mode", 20, 1}};
  store(BattleUI::kVoiceInKey, "1");
  for (const auto& row : rows) {
    logic_.setRoomClass(row.roomType);
    logic_.setGuideMode(row.guideMode);
    // voice_ outlives each row's HUD, so the calls recorded for an earlier row are dropped first.
    voice_.clearCalls();
    BattleUI* hud = open();
    EXPECT_TRUE(calls("joinTeamRoom").empty()) << row.name;
    EXPECT_TRUE(hud->getVoiceInItem()->isChecked()) << row.name;
    ASSERT_TRUE(testsupport::tap(hud->getVoiceInItem()));
    EXPECT_TRUE(hud->getVoiceInItem()->isChecked()) << row.name;
    EXPECT_TRUE(calls("openSpeaker").empty()) << row.name;
    hud->removeFromParent();
    hud_.reset();
    engine::AutoreleasePool::getInstance().drain();
  }
}

TEST_F(BattleVoiceChatTest, ACatchUpClosesBothAndItsEndReopensWhatTheSwitchesSay) {
  store(BattleUI::kVoiceInKey, "1");
  BattleUI* hud = open();
  ASSERT_TRUE(voice_.isSpeakerOpen());
  // The calls go through the base type BattleHud, so the HUD must answer them there and not only
  // as a BattleUI.
  BattleHud& asTheSceneSeesIt = *hud;
  asTheSceneSeesIt.closeGVoiceFunc();
  EXPECT_FALSE(voice_.isSpeakerOpen());
  EXPECT_FALSE(voice_.isMicrophoneOpen());
  asTheSceneSeesIt.openGVoiceFunc();
  EXPECT_TRUE(voice_.isSpeakerOpen());
  EXPECT_FALSE(voice_.isMicrophoneOpen()) << "the microphone switch stays ticked";
}

TEST_F(BattleVoiceChatTest, ReturningToTheForegroundQuitsAndTheQuitAnswerRejoins) {
  open();
  // Forgets the join made by open(); the single join counted below is then the rejoin.
  voice_.clearCalls();
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AppDelegate::kEnterForegroundEvent);
  // These frames cover both steps: the quit being answered and the join that follows the answer.
  settle();
  std::vector<std::string> operations;
  for (const desktop::VoiceCall& call : voice_.calls()) operations.push_back(call.operation);
  ASSERT_EQ(calls("quitRoom").size(), 1u);
  EXPECT_EQ(calls("quitRoom")[0].arguments[0], "roomId5077_1");
  ASSERT_EQ(calls("joinTeamRoom").size(), 1u);
  EXPECT_EQ(calls("joinTeamRoom")[0].arguments[0], "roomId5077_1");
  EXPECT_EQ(voice_.joinedRoom(), "roomId5077_1");
}

}  // namespace
