/*
 * Fills one row of a friend list and opens a menu when the row's head is tapped. Loading the
 * layout resolves the child nodes once; setData then stores the friend's record and paints those
 * nodes from it. A tap reads the stored record, opens a tip and sends a relation request, whose
 * reply fills the tip through HallChatCell. The chosen entry comes back to the row, which closes
 * the tip and hands the action to HallChatCell.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatFriendCell.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/PlayerHeadUI.h"
#include "Common/component/TabTip.h"
#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "foundation/IconNames.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"
#include "network/Model.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kNameShadow{72, 148, 220};
constexpr engine::Color3B kOnlineColour{88, 225, 73};
constexpr engine::Color3B kOfflineColour{165, 188, 228};

// Follows one tag per level, so {2, 0, 0} means child 2, its child 0, then that node's child 0. A
// missing level gives null instead of a crash, and an empty list gives `from` itself.
engine::Node* childAt(engine::Node* from, std::initializer_list<int> tags) {
  engine::Node* node = from;
  for (int tag : tags) {
    if (!node) return nullptr;
    node = node->getChildByTag(tag);
  }
  return node;
}

void style(engine::Label* label, int size, engine::Color3B colour, bool shadow, engine::Color3B shadowColour) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, colour, false, kBlack, false);
  setLabelStyle(label, definition, shadow, shadowColour, 1);
}

}  // namespace

engine::Node* HallChatFriendCellLoader::createNode() const { return engine::createAutoreleased<HallChatFriendCell>(); }

HallChatFriendCell* HallChatFriendCell::showUI() {
  return dynamic_cast<HallChatFriendCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new HallChatFriendCellLoader(),
      engine::Size(HallChatFriendList::kRowWidth, HallChatFriendList::kRowHeight)));
}

// The tags must match the layout's tree. A node that is missing or of another type leaves its
// pointer null, which is why the other methods test each one before use.
void HallChatFriendCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  highlight_ = getChildByTag(1);
  head_ = dynamic_cast<PlayerHeadUI*>(childAt(this, {2, 0, 0}));
  name_ = dynamic_cast<engine::Label*>(childAt(this, {2, 1}));
  badge_ = dynamic_cast<engine::Sprite*>(childAt(this, {2, 2}));
  rankName_ = dynamic_cast<engine::Label*>(childAt(this, {2, 3}));
  unreadDot_ = childAt(this, {2, 4});
  online_ = dynamic_cast<engine::Label*>(childAt(this, {2, 5}));
  style(name_, 30, kWhite, true, kNameShadow);
}

// The record is copied because a later tap reads the player and server ids from it.
void HallChatFriendCell::setData(const HallChatFriendList::FriendInfo& info) {
  info_ = info;
  if (highlight_) highlight_->setVisible(info.selected);
  if (unreadDot_) unreadDot_->setVisible(info.unread);
  // Names come from other players: shown as the literal text they are.
  if (name_) name_->setString(info.name);
  LanguageManager* language = LanguageManager::instance(true);
  if (online_) {
    style(online_, 20, info.online ? kOnlineColour : kOfflineColour, false, kBlack);
    online_->setString(language->getLanguage(info.online ? "chat_player_online" : "chat_player_offline"));
  }
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/generalPurpose.plist");
  if (head_) {
    head_->setHead(getHeadIconStr(info.headIcon, true));
    head_->setHeadFrame(getHeadWindowStr(info.headWindow, true));
  }
  if (rankName_) {
    style(rankName_, 20, getMilitaryRankTextColorByLv(info.lv), false, kBlack);
    rankName_->setString(language->getMilitaryRankNameByLv(info.lv, true));
  }
  if (badge_) {
    badge_->setSpriteFrame(getMilitaryRankSpriteNameByLv(static_cast<unsigned int>(info.lv), true));
    // Measured after the frame is set, as the height depends on the rank's picture. A frame twice
    // kBadgeHeight tall gets scale 0.5; a zero height would divide by zero, so it keeps the
    // current scale.
    const float height = badge_->getContentSize().height;
    if (height > 0.0f) badge_->setScale(kBadgeHeight / height);
  }
}

// A player id of 0, as in a record naming no player, ignores the tap.
void HallChatFriendCell::touchInside(const engine::Touch* touch) {
  if (!touch || !head_ || !head_->getParent() || info_.playerId == 0) return;
  // The head's bounding box is in its parent's coordinates, so the touch is converted to that
  // space before the test.
  const engine::Vec2 point = head_->getParent()->convertToNodeSpace(touch->getLocation());
  if (!head_->getBoundingBox().containsPoint(point)) return;
  SoundManager::instance(true)->playSystemSound("choice", kSoundTypeSystemPick, 0, false);
  // Must be set before showTabTip, which takes the tip from this member and returns without a
  // request when it is null.
  headMenu_ = TabTip::showUI();
  showTabTip(info_.playerId, info_.playerSId);
}

// Player 42 on server 7 gives {"I":[{"SID":7,"PID":[42]}],"C":1,"F":1}. The player id is written
// as 64-bit so that large ids are not cut.
std::string HallChatFriendCell::relationBody(int64_t playerId, int serverId) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("I");
  writer.StartArray();
  writer.StartObject();
  writer.Key("SID");
  writer.Int(serverId);
  writer.Key("PID");
  writer.StartArray();
  writer.Int64(playerId);
  writer.EndArray();
  writer.EndObject();
  writer.EndArray();
  writer.Key("C");
  writer.Int(1);
  writer.Key("F");
  writer.Int(1);
  writer.EndObject();
  return buffer.GetString();
}

void HallChatFriendCell::showTabTip(int64_t playerId, int serverId) {
  TabTip* tip = headMenu_;
  if (!tip) return;
  // The menu keeps the row alive while it may still call back.
  const engine::RefPtr<HallChatFriendCell> row(this);
  PlayerHeadUI* anchor = head_;
  Model::RequestMsgServerWithCallBack(
      tip, HallChatCell::kRelationRequest, relationBody(playerId, serverId),
      [row, tip, anchor](const std::string& reply) {
        HallChatCell::fillHeadMenu(tip, anchor, reply, HallChatList::ParentMode_Private,
                                   [row](int32_t entry, long long partner, int partnerServer) {
                                     row->onMenuChosen(entry, partner, partnerServer);
                                   });
      },
      Model::SYNC_NONE);
}

void HallChatFriendCell::onMenuChosen(int32_t entry, int64_t playerId, int serverId) {
  if (headMenu_) {
    headMenu_->popSelfFromViewStack();
    // Cleared so that a further call cannot pop the same tip twice.
    headMenu_ = nullptr;
  }
  // The private chat entry is not offered here: this is the private tab.
  if (entry >= 1 && entry <= 3) HallChatCell::runHeadMenuEntry(this, entry, playerId, serverId);
}
