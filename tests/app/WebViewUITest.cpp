// The questionnaire's web view screen on the real hall: the page's "mylink"
// closes every screen; for view 17 the questionnaire is also stored as done
// and announced, for any other id it only closes.
#include <gtest/gtest.h>

#include <vector>

#include "Common/component/EfRichText.h"
#include "Common/component/EfRichTextStyle.h"
#include "Common/component/WebViewUI.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/WebView.h"
#include "support/HallHarness.h"

namespace {

// Runs the questionnaire screen on a hall built by the harness and records what it announces when
// it closes. SetUp opens the hall and then registers a listener that collects the view id of each
// close event in closed_. openQuestionnaire stacks the web view over a message box, and the tests
// then fire the page's script callback, step the harness and compare the panels, the settings
// store and closed_.
class WebViewUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_.reply(HallScene::kHallDataRequest, "{}");
    ASSERT_NE(ui_.openHall(), nullptr);
    // An event without user data is recorded as -1, so it still counts as an announcement but
    // cannot match the id a test expects.
    closes_ = ui_.director().getEventDispatcher()->addCustomEventListener(
        WebViewUI::kCloseEvent, [this](engine::CustomEvent* event) {
          closed_.push_back(event->getUserData() ? *static_cast<int*>(event->getUserData()) : -1);
        });
  }
  // The listener's lambda captures this fixture, so it must not stay registered once the fixture
  // is gone.
  void TearDown() override { ui_.director().getEventDispatcher()->removeEventListener(closes_); }

  // A box below, then the questionnaire as the login flow opens it.
  WebViewUI* openQuestionnaire(int viewId) {
    // The box gives the stack a second panel, without which closing every screen would look the
    // same as closing the top one.
    _MsgData data;
    data.content = "Below the questionnaire";
    data.okText = "OK";
    PopUpViewManager::showMessage(data);
    WebViewUI* web = WebViewUI::showUI();
    EXPECT_NE(web, nullptr);
    web->pushSelfToViewStack();
    web->setUrl("https://survey.example/q?pid=7000000001");
    web->setViewId(viewId);
    ui_.step(0.5);
    EXPECT_EQ(ui_.top<WebViewUI>(), web);
    return web;
  }

  testsupport::HallHarness ui_;
  engine::EventListenerCustom* closes_ = nullptr;
  std::vector<int> closed_;
};

TEST_F(WebViewUITest, TheQuestionnairesLinkClosesEveryScreenAndMarksItDone) {
  WebViewUI* web = openQuestionnaire(WebViewUI::kViewId);
  EXPECT_EQ(web->getViewID(), WebViewUI::kViewId);
  ASSERT_GE(PopUpViewManager::instance(true)->getPanels().size(), 2u);
  engine::WebView* page = web->getWebView();
  // One request in all: setting the view id after the URL must not load the page again.
  ASSERT_EQ(page->getRequests().size(), 1u);
  EXPECT_EQ(page->getCurrentUrl(), "https://survey.example/q?pid=7000000001");
  EXPECT_TRUE(page->getScalesPageToFit());

  // A link of another scheme does nothing.
  EXPECT_FALSE(page->fireScriptCallback("https://survey.example/done"));
  EXPECT_TRUE(page->fireScriptCallback("mylink:close"));
  ui_.step(0.5);
  EXPECT_TRUE(PopUpViewManager::instance(true)->getPanels().empty());
  EXPECT_EQ(ui_.top<BaseView>(), nullptr);
  engine::SettingsStore& settings = engine::SettingsStore::getInstance();
  EXPECT_EQ(settings.getIntegerForKey(WebViewUI::kQuestionnaireKey), 1);
  // The value could be read back from memory alone, so this checks separately that it was saved.
  EXPECT_FALSE(settings.hasPendingChanges()) << "the store was not written out";
  // Comparing the whole list also fails on a second announcement or on a -1.
  EXPECT_EQ(closed_, std::vector<int>{WebViewUI::kViewId});
}

TEST_F(WebViewUITest, AnotherViewIdOnlyCloses) {
  WebViewUI* web = openQuestionnaire(5);
  EXPECT_TRUE(web->getWebView()->fireScriptCallback("mylink:close"));
  ui_.step(0.5);
  EXPECT_TRUE(PopUpViewManager::instance(true)->getPanels().empty());
  // Checks for the key itself, since a stored 0 would also be wrong here.
  EXPECT_FALSE(engine::SettingsStore::getInstance().hasKey(WebViewUI::kQuestionnaireKey));
  EXPECT_TRUE(closed_.empty());
}

TEST_F(WebViewUITest, AHallLayoutsRichTextComesThroughTheRegistry) {
  std::vector<std::string> paths = ui_.files().getSearchPaths();
  paths.push_back(testsupport::sourceDir() + "/tests/fixtures/richtext/");
  ui_.files().setSearchPaths(paths);
  engine::Node* cell =
      PopUpViewManager::instance(true)->LoadNodeFromCcbi("Node", "ccbi/RichTextCell.ccbi", nullptr, engine::Size(400, 100));
  ASSERT_NE(cell, nullptr);
  auto* text = testsupport::find<EfRichText>(cell, "m_richText");
  ASSERT_NE(text, nullptr);
  // The two colour spans become two pieces, which the description joins with " | ". The second
  // keeps its leading space and shows "#img=3#" as plain text, because escaping stops a player's
  // words from being read as markup.
  text->setString("#fdc=162#[IV] Ana:#/fdc##fdc=160# " + EfRichText::escapePlayerText("#img=3# hi") + "#/fdc#");
  text->commitSetting();
  ui_.scene()->addChild(cell);
  EXPECT_NE(ui_.describe().find("[IV] Ana: |  #img=3# hi"), std::string::npos) << ui_.describe();
  // The style registry is shared by the whole process, so it is cleared here to keep this test's
  // styles from reaching later ones.
  Singleton<EfRichTextStyle>::singletonClearFunc();
}

}  // namespace
