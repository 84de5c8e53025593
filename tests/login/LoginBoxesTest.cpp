// The login boxes as a player uses them, through the screen-test harness:
// the account box (filled from the remembered login, typed into, confirmed,
// its remember check box), the login-path box's row of buttons and the
// device-id box's one showing per logout cycle.
#include <gtest/gtest.h>

#include "Common/component/BaseButton.h"
#include "engine/platform/SettingsStore.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "login/IMEIBindMsgBox.h"
#include "login/LoginMode_ID.h"
#include "login/LoginMsgBox.h"
#include "login/LoginTestSupport.h"
#include "login/SelectLoginMsgBox.h"

namespace {

using logintest::LoginTest;

// The base SetUp has to run first, because the mode is set on top of the environment it prepares.
// Each test then seeds the store and starts the login itself, since what is remembered at that
// moment decides whether the account box opens.
class AccountLoginTest : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    setMode(2);
  }
  engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
  engine::EditBox* field(const char* name) { return h().find<engine::EditBox>(name); }
};

TEST_F(AccountLoginTest, TheTypedAccountSignsInAndOnlyTheSealedPasswordIsKept) {
  LoginUI::initManager();
  // First start: 1, 2, 3 and the box, its fields empty with their placeholders.
  EXPECT_EQ(states(), (std::vector<int>{1, 2, 3}));
  // The box must be open before any field is looked up: field() searches the live screen by node
  // name, so it has nothing to find once the box has closed.
  auto* box = h().top<LoginMsgBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getViewID(), LoginMsgBox::kViewId);
  ASSERT_NE(field("m_idEditBox"), nullptr);
  EXPECT_EQ(field("m_idEditBox")->getText(), "");
  EXPECT_EQ(field("m_pwEditBox")->getPlaceHolder(), LanguageManager::instance(true)->getLanguage("login_editbox_tip_pw"));
  EXPECT_TRUE(field("m_pwEditBox")->isPassword());

  // 11 and 12 characters at most.
  ASSERT_TRUE(testsupport::typeInto(field("m_idEditBox"), "138000000001234"));
  // Both typed texts are 15 characters long, so both limits cut: the account loses its last four
  // characters, the password its last three ("secret-pw-12345" becomes "secret-pw-12").
  ASSERT_TRUE(testsupport::typeInto(field("m_pwEditBox"), "secret-pw-12345"));
  EXPECT_EQ(field("m_idEditBox")->getText(), "13800000000");
  EXPECT_EQ(field("m_pwEditBox")->getText(), "secret-pw-12");
  testsupport::tap(h().find("m_yesBtn"));
  // The box closes on the tap itself, before the main server's reply is waited for.
  EXPECT_EQ(h().top<LoginMsgBox>(), nullptr);
  ASSERT_TRUE(reach(5));
  const auto body = callsOf("main", "10001").at(0).param;
  EXPECT_NE(body.find(R"("PUid":"13800000000","PPwd":"secret-pw-12")"), std::string::npos) << body;
  EXPECT_EQ(store().getStringForKey(LoginMode_ID::kRememberIdKey), "13800000000");
  // Read back through getRememberInfo the password is whole again, while the search of the raw
  // settings bytes below must not find it. The two checks together show that it is kept, but not
  // as plain text.
  EXPECT_EQ(LoginMode_ID::getRememberInfo().second, "secret-pw-12");
  EXPECT_EQ(settingsBytes().find("secret-pw-12"), std::string::npos);

  // The next start signs in from the remembered login: no box.
  LoginManager::initMode();
  // states() returns what was set since its previous call, so 4 and 5 of the first login come
  // before the second start. That start runs 1, 3, 4: state 2 belongs to the first login on a
  // device, and no box holds it up at 3.
  EXPECT_EQ(states(), (std::vector<int>{4, 5, 1, 3, 4}));
  EXPECT_EQ(h().top<LoginMsgBox>(), nullptr);
}

TEST_F(AccountLoginTest, TheBoxOpensFilledWithoutTheFlagOrWithAnEmptyPasswordAndEmptyFieldsStillGoOn) {
  store().setStringForKey(LoginMode_ID::kRememberIdKey, "13800000000");
  // A password stored as plain text is still accepted and fills the field as it stands. Both keys
  // are written before the login starts, because the box takes its texts from them when it opens.
  store().setStringForKey(LoginMode_ID::kRememberPwKey, "plain-old");
  // Flag 0 (after a logout): the box, filled.
  LoginUI::initManager();
  ASSERT_NE(h().top<LoginMsgBox>(), nullptr);
  EXPECT_EQ(field("m_idEditBox")->getText(), "13800000000");
  EXPECT_EQ(field("m_pwEditBox")->getText(), "plain-old");
  // Confirmed emptied: empty texts are sent all the same.
  testsupport::typeInto(field("m_idEditBox"), "");
  // Typing replaces the whole text, so an empty string clears the field that was filled from the
  // store.
  testsupport::typeInto(field("m_pwEditBox"), "");
  testsupport::tap(h().find("m_yesBtn"));
  // State 4 right after the tap shows that confirming checks nothing: the login request goes out
  // with both members empty.
  EXPECT_EQ(states().back(), 4);
  ASSERT_TRUE(reach(5));
  EXPECT_NE(callsOf("main", "10001").at(0).param.find(R"("PUid":"","PPwd":"")"), std::string::npos);

  // The flag set, but no password kept: the box again.
  LoginManager::setLoginedFlag(1);
  // The flag alone is not enough to skip the box. With the flag at 1 and an empty password the
  // login must ask again instead of sending what it has.
  store().setStringForKey(LoginMode_ID::kRememberPwKey, "");
  LoginManager::initMode();
  EXPECT_NE(h().top<LoginMsgBox>(), nullptr);
}

TEST_F(AccountLoginTest, AnUntickedBoxKeepsTheAccountButNoPassword) {
  // An old password is seeded so that the empty key at the end proves it was erased. Without it
  // the check would also pass if the key had simply never been written.
  store().setStringForKey(LoginMode_ID::kRememberPwKey, "plain-old");
  LoginUI::initManager();
  auto* remember = h().find<BaseButton>("m_rememberBtn");
  ASSERT_NE(remember, nullptr);
  ASSERT_TRUE(h().top<LoginMsgBox>()->isRememberPw());
  // The tap goes to the control inside the BaseButton wrapper, while the tick the player sees is
  // the wrapper's selected background.
  testsupport::tap(remember->getControlButton());
  EXPECT_FALSE(h().top<LoginMsgBox>()->isRememberPw());
  EXPECT_FALSE(remember->getSelectedBackground()->isVisible());
  // Ticked and unticked again by the player.
  testsupport::tap(remember->getControlButton());
  EXPECT_TRUE(h().top<LoginMsgBox>()->isRememberPw());
  testsupport::tap(remember->getControlButton());
  EXPECT_FALSE(h().top<LoginMsgBox>()->isRememberPw());
  testsupport::typeInto(field("m_idEditBox"), "13800000000");
  testsupport::typeInto(field("m_pwEditBox"), "secret-pw");
  testsupport::tap(h().find("m_yesBtn"));
  ASSERT_TRUE(reach(5));
  EXPECT_EQ(store().getStringForKey(LoginMode_ID::kRememberIdKey), "13800000000");
  EXPECT_EQ(store().getStringForKey(LoginMode_ID::kRememberPwKey), "");
}

TEST_F(AccountLoginTest, ARefusedAccountLoginEmptiesBothKeys) {
  servers_.main().answerBody("10001", R"({"status":{"flag":2,"content":"wrong password"}})");
  store().setStringForKey(LoginMode_ID::kRememberIdKey, "13800000000");
  store().setStringForKey(LoginMode_ID::kRememberPwKey, "plain-old");
  // Account, password and flag together let the login sign in without the box, so the refusal
  // meets a remembered login and not a typed one. Afterwards all three are reset, and the next
  // start cannot repeat the refused login.
  LoginManager::setLoginedFlag(1);
  LoginUI::initManager();
  ASSERT_TRUE(h().settleHttp());
  h().frame();
  EXPECT_EQ(store().getStringForKey(LoginMode_ID::kRememberIdKey), "");
  EXPECT_EQ(store().getStringForKey(LoginMode_ID::kRememberPwKey), "");
  EXPECT_EQ(LoginManager::getLoginedFlag(), 0);
}

struct PathCase {
  const char* name;
  bool hasImei;
  bool canImei;
  std::vector<const char*> shown;
  std::vector<float> offsets;  // centre minus the middle of m_baseNode, in holder widths plus gaps
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PathCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const PathCase& row, std::ostream* out) { *out << row.name; }

class PathBoxTest : public LoginTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathBoxTest, TheVisibleButtonsStandInACentredRowSixtyFiveApart) {
  const PathCase& row = GetParam();
  // Both flags must be set before showUI, which decides from them whether the first button is
  // shown. It needs both: with either one false, only buttons 2 and 3 remain.
  LoginUserInfo::instance(true)->setLoginPathHasImei(row.hasImei);
  LoginUserInfo::instance(true)->setLoginPathCanImei(row.canImei);
  ASSERT_NE(SelectLoginMsgBox::showUI(), nullptr);
  h().frame();
  engine::Node* base = h().find("m_baseNode");
  const float mid = base->getContentSize().width * 0.5f;
  // Dividing by holder width plus gap makes the expected offsets independent of the layout's
  // sizes. Three buttons stand at -1, 0 and 1; two stand half a pitch either side of the middle,
  // at -0.5 and 0.5.
  const float pitch = h().find("m_btn1Node")->getContentSize().width + SelectLoginMsgBox::kButtonGap;
  std::vector<const char*> shown;
  std::vector<float> offsets;
  for (const char* name : {"m_btn1Node", "m_btn2Node", "m_btn3Node"}) {
    engine::Node* holder = h().find(name);
    if (!holder->isVisible()) continue;
    shown.push_back(name);
    offsets.push_back((holder->getPositionX() - mid) / pitch);
  }
  // The names are compared as std::string because comparing const char* elements would compare
  // addresses, not text.
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.end()),
            std::vector<std::string>(row.shown.begin(), row.shown.end()));
  // This has to stop the test on a mismatch, since the loop below indexes row.offsets with the
  // count of the visible buttons.
  ASSERT_EQ(offsets.size(), row.offsets.size());
  for (size_t i = 0; i < offsets.size(); ++i) EXPECT_FLOAT_EQ(offsets[i], row.offsets[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathBoxTest,
    ::testing::Values(PathCase{"three", true, true, {"m_btn1Node", "m_btn2Node", "m_btn3Node"}, {-1.0f, 0.0f, 1.0f}},
                      PathCase{"device_id_not_allowed", true, false, {"m_btn2Node", "m_btn3Node"}, {-0.5f, 0.5f}},
                      PathCase{"no_device_id_path", false, true, {"m_btn2Node", "m_btn3Node"}, {-0.5f, 0.5f}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(LoginTest, OnePathButtonLeftStandsInTheMiddleAndItsTapClosesTheBox) {
  LoginUserInfo::instance(true)->setLoginPathHasImei(true);
  LoginUserInfo::instance(true)->setLoginPathCanImei(true);
  SelectLoginMsgBox::showUI();
  h().find("m_btn2Node")->setVisible(false);
  h().find("m_btn3Node")->setVisible(false);
  // Running initUI again lays the row out from the holders visible now. With one left its offset
  // is 0, exactly the middle of m_baseNode.
  h().top<SelectLoginMsgBox>()->initUI();
  EXPECT_FLOAT_EQ(h().find("m_btn1Node")->getPositionX(), h().find("m_baseNode")->getContentSize().width * 0.5f);
  // The base mode's showLogin(1) does nothing; the box closes.
  testsupport::tap(h().find("m_btn1"));
  EXPECT_EQ(h().top<SelectLoginMsgBox>(), nullptr);
}

TEST_F(LoginTest, TheDeviceIdBoxClearsItsFlagOnceAndHandsTheButtonNumberOn) {
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  EXPECT_TRUE(store.getBoolForKey(IMEIBindMsgBox::kShowFlagKey, true));
  IMEIBindMsgBox* box = IMEIBindMsgBox::showUI();
  ASSERT_NE(box, nullptr);
  // The default passed is true, so reading false proves that showUI stored the value; an unset key
  // would read true, as it did before the box opened.
  EXPECT_FALSE(store.getBoolForKey(IMEIBindMsgBox::kShowFlagKey, true));
  // Open already: the same box, the flag left alone.
  store.setBoolForKey(IMEIBindMsgBox::kShowFlagKey, true);
  EXPECT_EQ(IMEIBindMsgBox::showUI(), box);
  EXPECT_TRUE(store.getBoolForKey(IMEIBindMsgBox::kShowFlagKey, true));
  int chosen = 0;
  // The lambda writes to a local by reference, so the box must be tapped and closed before the
  // test returns.
  box->setBtnCallFun([&](int number) { chosen = number; });
  testsupport::tap(h().find("m_btn2"));
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(h().top<IMEIBindMsgBox>(), nullptr);
}

}  // namespace
