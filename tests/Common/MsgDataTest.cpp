/*
 * Checks the message box record as plain data, with no box opened: first the values a fresh record
 * holds, then that an assigned copy stands apart from its source.
 */
#include <gtest/gtest.h>

#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"

TEST(MsgData, ConstructorGivesEveryFieldItsDefault) {
  // Being const, the record is read just as construction left it, and it compiles only while the
  // type initialises its own fields.
  const _MsgData data;
  EXPECT_TRUE(data.title.empty());
  EXPECT_TRUE(data.content.empty());
  EXPECT_TRUE(data.okText.empty());
  EXPECT_TRUE(data.cancelText.empty());
  EXPECT_FALSE(data.okCallback);
  EXPECT_FALSE(data.cancelCallback);
  EXPECT_FALSE(data.closeCallback);
  EXPECT_TRUE(data.closable);
  EXPECT_TRUE(data.extraText1.empty());
  EXPECT_TRUE(data.extraText2.empty());
  EXPECT_EQ(data.msgType, 1);
  EXPECT_TRUE(data.awards.empty());
  // The currency figures are read by the buy and shortfall boxes: never unset.
  EXPECT_EQ(data.coinId, 0);
  EXPECT_EQ(data.price, 0);
  EXPECT_EQ(data.shortfall, 0);
  EXPECT_TRUE(data.shopText.empty());
  EXPECT_TRUE(data.closeOnOk);
  EXPECT_TRUE(data.closeOnCancel);
  EXPECT_FALSE(data.isSystem);

  EXPECT_EQ(data.contentStyle.fontSize, 35);
  EXPECT_TRUE(data.contentStyle.fontFillColor == (engine::Color3B{194, 212, 234}));
  EXPECT_FALSE(data.contentStyle.stroke.enabled);
  EXPECT_EQ(data.contentStyle.alignment, engine::TextHAlignment::Center);
  EXPECT_EQ(data.contentStyle.verticalAlignment, engine::TextVAlignment::Center);
}

TEST(MsgData, CopiesAreDeep) {
  int confirmed = 0;
  _MsgData kept;
  {
    _MsgData data;
    data.content = "text";
    data.awards.push_back({1, 2, 3});
    data.okCallback = [&confirmed] { ++confirmed; };
    // The copy is taken before the source is changed and then destroyed at the end of the block,
    // so a shared text or award list would show up below.
    kept = data;
    data.content = "changed afterwards";
    data.awards.clear();
  }
  EXPECT_EQ(kept.content, "text");
  ASSERT_EQ(kept.awards.size(), 1u);
  EXPECT_EQ(kept.awards[0].count, 3);
  ASSERT_TRUE(kept.okCallback);
  // The copied callback still reaches the same counter by reference, which is why the counter is
  // declared outside the block.
  kept.okCallback();
  EXPECT_EQ(confirmed, 1);
}
