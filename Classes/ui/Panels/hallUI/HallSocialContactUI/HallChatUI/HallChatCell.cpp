/*
 * Shows one row of a chat list as a time line, a notice, a player's message or an exchange
 * request, and answers touches on it. The layout loader fills the members and onNodeLoaded finds
 * the rest by tag; after that setData can be called again and again, picking the visible part and
 * laying it out. Each layout writes the row's size back into the caller's line, and with
 * measureOnly the text is measured without being drawn. A touch on another player's head asks the
 * server for the relation to that player and builds a menu from the reply, while a touch on an
 * invitation leads through followLink to the room.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"

#include "ui/Panels/hallUI/HallMainUI/InvateMeListener.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/EfRichText.h"
#include "Common/component/MessageTip.h"
#include "Common/component/PlayerHeadUI.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipFloatMenu.h"
#include "engine/base/JsonReader.h"
#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "foundation/IconNames.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"
#include "foundation/NodeHelpers.h"
#include "foundation/TextBound.h"
#include "foundation/TimeUtils.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionExChangeUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatPlayerUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatNoticeJson.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ClubChatMessages.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatInfo.h"

// Shared by all cells, so clicking invitations in different rows counts against the same limit.
// Zero means that no click has been taken yet.
int32_t HallChatCell::m_pLastInvateEventTime = 0;

namespace {

const LanguageManager& language() { return *LanguageManager::instance(true); }

std::string escaped(const std::string& text) { return EfRichText::escapePlayerText(text); }

// Style 3 and the text hi give "#fdc=3#hi#/fdc#". The text goes in as it is, so a player's words
// must be escaped beforehand or their markup would take effect.
std::string styled(int32_t style, const std::string& text) {
  return "#fdc=" + std::to_string(style) + "#" + text + "#/fdc#";
}

using chatnotice::idFromText;
using chatnotice::intOf;
using chatnotice::member;
using chatnotice::stringOf;

int64_t int64Of(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* value = member(object, key);
  // A missing key, a number written as a string, a fraction and a value beyond the signed 64-bit
  // range all read as 0.
  return value && value->IsInt64() ? value->GetInt64() : 0;
}


// Days since the epoch of the calendar date of `time` read as UTC.
int64_t utcDay(int64_t time) { return time >= 0 ? time / 86400 : -((-time + 86399) / 86400); }

}  // namespace

engine::Node* HallChatCellLoader::createNode() const { return engine::createAutoreleased<HallChatCell>(); }

// Null when the loaded root is not a HallChatCell, so the result needs a check.
HallChatCell* HallChatCell::showUI(const engine::Size& size) {
  return dynamic_cast<HallChatCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallChatCellLoader(), size));
}

bool HallChatCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  // The quoted names are matched with those in the layout, so a member renamed here must keep its
  // string.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTimePar", engine::Node, m_pTimePar);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTimeLabel", engine::Label, m_pTimeLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMessagePar", engine::Node, m_pMessagePar);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMessageBox", engine::Node, m_pMessageBox);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_messageTarget", engine::Node, m_messageTarget);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMessageScaleSpr", engine::NineSliceSprite, m_pMessageScaleSpr);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pExChangeNode", engine::Node, m_pExChangeNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_exchange_item1_sp", engine::Sprite, m_exchange_item1_sp);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_exchange_item2_sp", engine::Sprite, m_exchange_item2_sp);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_exchange_item1_name", engine::Label, m_exchange_item1_name);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_exchange_item2_name", engine::Label, m_exchange_item2_name);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_exchange_playName", engine::Label, m_exchange_playName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_exchange_playName_bg", engine::NineSliceSprite, m_exchange_playName_bg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pExchangeBtn", BaseButton, m_pExchangeBtn);
  return false;
}

void HallChatCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_pTimeLabel) {
    m_pTimeLabel->setSystemFontSize(25.0f);
    m_pTimeLabel->setTextColor(engine::Color4B(124, 133, 159, 255));
  }
  for (int index = 0; index < 2; ++index) {
    Side& side = sides_[index];
    // The tag doubles as the index into sides_, so the Side_Others and Side_Own values have to
    // agree with the tags of the two roots. A missing node or one of another type leaves a null
    // pointer, which the layout methods test before use.
    side.root = getChildByTag(index);
    if (!side.root) continue;
    if (engine::Node* holder = side.root->getChildByTag(0)) side.head = dynamic_cast<PlayerHeadUI*>(holder->getChildByTag(0));
    if (engine::Node* info = side.root->getChildByTag(1)) {
      side.sex = dynamic_cast<engine::Sprite*>(info->getChildByTag(0));
      side.rank = dynamic_cast<engine::Sprite*>(info->getChildByTag(1));
      side.name = dynamic_cast<engine::Label*>(info->getChildByTag(2));
      side.job = dynamic_cast<engine::Label*>(info->getChildByTag(3));
      side.title = dynamic_cast<engine::NineSliceSprite*>(info->getChildByTag(4));
    }
    side.bubbleBox = side.root->getChildByTag(2);
    if (side.bubbleBox) {
      side.bubble = dynamic_cast<engine::NineSliceSprite*>(side.bubbleBox->getChildByTag(0));
      side.container = side.bubbleBox->getChildByTag(1);
    }
    if (side.name) {
      side.name->setSystemFontSize(22.0f);
      side.name->setTextColor(engine::Color4B(197, 204, 222, 255));
    }
    if (side.container) {
      // One rich text per side is created here and refilled by every later setData, so settings
      // from an earlier row stay until they are overwritten.
      side.text = EfRichText::create();
      side.container->addChild(side.text);
    }
  }
  if (m_pMessageBox) {
    noticeText_ = EfRichText::create();
    m_pMessageBox->addChild(noticeText_);
  }
}

std::string HallChatCell::getShownMarkup() const {
  // Reads the text from the widget that the last setData filled. Time lines and exchange requests
  // have no rich text and give an empty string.
  if (shown_.type == HallChatList::ChatInfo::kNotice) return noticeText_ ? noticeText_->getString() : std::string();
  if (shown_.type == HallChatList::ChatInfo::kPlayerMessage && selected_ && selected_->text) {
    return selected_->text->getString();
  }
  return {};
}

void HallChatCell::switchVisible(const HallChatList::ChatInfo& line) {
  const int32_t type = line.type;
  // This range test relies on kPlayerMessage being the lowest type and kExchangeRequest the
  // highest. For a type outside it the cell keeps showing what it showed before.
  if (type < HallChatList::ChatInfo::kPlayerMessage || type > HallChatList::ChatInfo::kExchangeRequest) return;
  auto show = [](engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
  };
  show(m_pTimePar, type == HallChatList::ChatInfo::kTimeLine);
  show(m_pMessagePar, type == HallChatList::ChatInfo::kNotice);
  show(m_pExChangeNode, type == HallChatList::ChatInfo::kExchangeRequest);
  // Both sides are hidden first because a reused cell may still show the other side from its
  // previous line.
  show(sides_[Side_Others].root, false);
  show(sides_[Side_Own].root, false);
  if (type != HallChatList::ChatInfo::kPlayerMessage) return;
  const bool own = line.playerId == PlayerInfo::instance(true)->getPlayerId();
  // Only a player's message sets selected_. After any other type it still points at the side used
  // last, which is why getShownMarkup and touchInside also test the type in shown_.
  selected_ = &sides_[own ? Side_Own : Side_Others];
  show(selected_->root, true);
}

void HallChatCell::setData(HallChatList::ChatInfo& line, bool measureOnly) {
  // The copy is taken before the size is known, so the size is copied over again at the end.
  // switchVisible has to run before the layout, since layOutMessage works on the side it selects.
  shown_ = line;
  switchVisible(line);
  switch (line.type) {
    case HallChatList::ChatInfo::kTimeLine:
      layOutTimeLine(line, measureOnly);
      break;
    case HallChatList::ChatInfo::kNotice:
      layOutNotice(line, measureOnly);
      break;
    case HallChatList::ChatInfo::kPlayerMessage:
      layOutMessage(line, measureOnly);
      break;
    case HallChatList::ChatInfo::kExchangeRequest:
      // This part has a fixed size and is filled in the same way whether the row is being measured
      // or drawn.
      layOutExchange(line);
      break;
    default:
      return;
  }
  shown_.size = line.size;
}

void HallChatCell::layOutTimeLine(HallChatList::ChatInfo& line, bool measureOnly) {
  const engine::Size size = m_pTimePar ? m_pTimePar->getContentSize() : engine::Size();
  // The height comes from the layout node alone, so the text can be skipped while measuring.
  line.size = {size.width, size.height};
  if (!measureOnly && m_pTimeLabel) {
    m_pTimeLabel->setString(timeStringTrans(TimeUtils::getTimeByServerTimeZone(line.time)));
  }
}

void HallChatCell::layOutNotice(HallChatList::ChatInfo& line, bool measureOnly) {
  if (!noticeText_ || !m_messageTarget) return;
  const engine::Size targetSize = m_messageTarget->getContentSize();
  // For a target node of 1000 by 120 this gives a target of 900 by 120 and a text area of 800 by
  // 50.
  const engine::Size target(targetSize.width * 0.9f, targetSize.height);
  const engine::Size area(target.width - 100.0f, target.height - 70.0f);
  const NoticeText notice = transMessageJson(line.message, parentMode_);
  noticeText_->setVerticalAlignment(engine::TextVAlignment::Bottom);
  noticeText_->setHorizontalAlignment(engine::TextHAlignment::Center);
  noticeText_->setTypeLabel(static_cast<EfRichText::TypeLabel>(notice.labelType));
  // The rich text is reused, so a link left from an earlier notice would otherwise still react
  // under a plain one.
  noticeText_->clearAllEvent();
  if (notice.set) noticeText_->setString(notice.markup);
  if (notice.link != NoticeText::Link_None) {
    const NoticeText link = notice;
    // The number has to equal the one in the "#evet=2#" run written by transPushMessageJson. The
    // notice is captured by value because the touch comes long after this method has returned.
    noticeText_->setEvent(2, [this, link]() { followLink(link); });
  }
  noticeText_->setContentSize(area);
  noticeText_->setDimension(engine::Size(area.width, 0.0f));
  noticeText_->setNoDraw(measureOnly);
  // The dimension fixes the width and leaves the height at 0. The real size is read only after the
  // settings are committed, otherwise it would belong to the previous text.
  noticeText_->commitSetting();
  const engine::Size real = noticeText_->getRealSize();
  // The box keeps the target's width and grows in height. With the 800 by 50 area above, a text of
  // 780 by 90 overflows by 40, so a target height of 120 becomes 160.
  const engine::Size box(target.width, target.height + std::max(0.0f, real.width - area.width) +
                                           std::max(0.0f, real.height - area.height));
  if (!measureOnly && m_pMessageScaleSpr) m_pMessageScaleSpr->setPreferredSize(box);
  if (m_pMessageBox) m_pMessageBox->setContentSize(box);
  noticeText_->setPosition(engine::Vec2(70.0f, 52.0f));
  const float width = m_pMessagePar ? m_pMessagePar->getContentSize().width : box.width;
  line.size = {width, box.height};
}

void HallChatCell::layOutMessage(HallChatList::ChatInfo& line, bool measureOnly) {
  // Leaving here, or at the later test for the text nodes, keeps line.size as the caller passed
  // it.
  if (!selected_ || !selected_->root) return;
  Side& side = *selected_;
  const bool left = selected_ == &sides_[Side_Others];
  if (!measureOnly) {
    // The sheet is loaded before the frames below are asked for by name.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/generalPurpose.plist");
    if (side.head) {
      side.head->setHead(getHeadIconStr(line.head, true));
      side.head->setHeadFrame(getHeadWindowStr(line.headWindow, true));
    }
    if (side.sex) side.sex->setSpriteFrame("iconRelated/generalPurpose_sex_" + std::to_string(line.sex) + ".png");
    if (side.rank) {
      side.rank->setSpriteFrame(getMilitaryRankSpriteNameByLv(static_cast<unsigned int>(line.militaryRank), true));
      const float height = side.rank->getContentSize().height;
      // Brings every rank icon to a height of 52: a frame 104 high gets the scale 0.5. The test
      // above avoids dividing by zero.
      if (height > 0.0f) side.rank->setScale(52.0f / height);
    }
    if (side.name) {
      side.name->setString(line.name);
      side.name->setSystemFontSize(22.0f);
      side.name->setTextColor(left ? engine::Color4B(255, 255, 255, 255) : engine::Color4B(88, 225, 73, 255));
    }
    // Read only after the name and its font size are set, since the badges are placed by the width
    // of the new text.
    const float nameX = side.name ? side.name->getPositionX() : 0.0f;
    const float nameWidth = side.name ? side.name->getContentSize().width : 0.0f;
    const float outward = left ? 1.0f : -1.0f;
    // Badges run away from the name, to the right for others and to the left for the player's own
    // side. A name at 100 that is 80 wide puts the first badge at 190 or at 10. A job label 60
    // wide then moves the title on by 70, to 260 or -60.
    float badgeX = nameX + outward * (nameWidth + 10.0f);
    if (side.job) {
      const bool club = parentMode_ == HallChatList::ParentMode_Club;
      side.job->setVisible(club);
      if (club) {
        side.job->setString("[" + language().getClubJobNameByJob(line.clubJob) + "]");
        side.job->setSystemFontSize(22.0f);
        const engine::Color3B colour = getClubJobColorByJob(line.clubJob);
        side.job->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
        side.job->setPositionX(badgeX);
        badgeX += outward * (side.job->getContentSize().width + 10.0f);
      }
    }
    if (side.title) {
      if (line.title.empty()) {
        side.title->setVisible(false);
      } else {
        // The label is created anew for each row, so the one from the previous line has to go
        // first.
        side.title->removeAllChildren();
        side.title->setVisible(true);
        side.title->setPositionX(badgeX);
        const float badgeHeight = side.title->getContentSize().height;
        engine::Label* label = engine::Label::create();
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        label->setPositionY(badgeHeight * 0.5f);
        label->setSystemFontSize(22.0f);
        label->setTextColor(engine::Color4B(243, 181, 60, 255));
        label->setString(line.title);
        side.title->addChild(label);
        // The 50 covers the 35 in front of the label and 15 behind it: a label 90 wide makes a
        // badge of 140.
        side.title->setPreferredSize(engine::Size(label->getContentSize().width + 50.0f, badgeHeight));
        label->setPositionX(35.0f);
      }
    }
  }
  if (!side.text || !side.container || !side.bubbleBox) return;
  const engine::Size container = side.container->getContentSize();
  // Anchored at its top left corner and placed at the container's top, the text grows downwards
  // when it needs more lines.
  side.text->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  side.text->setPosition(engine::Vec2(0.0f, container.height));
  side.text->setVerticalAlignment(engine::TextVAlignment::Top);
  side.text->setHorizontalAlignment(engine::TextHAlignment::Left);
  side.text->setTypeLabel(static_cast<EfRichText::TypeLabel>(1));
  side.text->setString(messageMarkup(line.message));
  side.text->setContentSize(container);
  side.text->setDimension(engine::Size(container.width, 0.0f));
  side.text->setNoDraw(measureOnly);
  side.text->commitSetting();
  const engine::Size real = side.text->getRealSize();
  const engine::Size box = side.bubbleBox->getContentSize();
  // Not clamped, unlike the height, because a negative value is what shrinks the bubble around a
  // short text.
  const float extraWidth = real.width - container.width;
  const float extraHeight = std::max(0.0f, real.height - container.height);
  const float marginWidth = box.width - container.width;
  engine::Size bubble(box.width + extraWidth, box.height + extraHeight);
  // With a container 400 wide in a box of 440 the margin is 40 and the minimum 40 + 110 = 150. A
  // text 150 wide gives 440 - 250 = 190, which stands. A text 50 wide would give 90 and is raised
  // to 150.
  const float narrowest = marginWidth + 0.25f * box.width;
  if (bubble.width <= narrowest) bubble.width = narrowest;
  const engine::Size root = side.root->getContentSize();
  line.size = {root.width, root.height + extraHeight};
  if (measureOnly) return;
  if (side.bubble) side.bubble->setPreferredSize(bubble);
  // The text overflows downwards, so the whole side is raised by the same amount to keep the added
  // lines within the taller row.
  side.root->setPositionY(extraHeight);
  // Moves the player's own short text towards the right end of the bubble: a text 150 wide in a
  // container of 400 starts at 268.
  if (!left) side.container->setPositionX(container.width - real.width + 18.0f);
}

void HallChatCell::layOutExchange(HallChatList::ChatInfo& line) {
  // A text that cannot be read gives a default request, so the row is still laid out from whatever
  // item ids that holds.
  const ExchangeRequest request = transExchangeJson(line.message);
  const ItemInfo offered = getItemInfoByType(static_cast<ItemType>(2), request.appItemId, false, false);
  const ItemInfo wanted = getItemInfoByType(static_cast<ItemType>(2), request.accItemId, false, false);
  const std::pair<engine::Sprite*, const ItemInfo*> icons[] = {{m_exchange_item1_sp, &offered},
                                                                {m_exchange_item2_sp, &wanted}};
  for (const auto& [icon, info] : icons) {
    if (!icon) continue;
    icon->setSpriteFrame(info->icon);
    if (icon->getParent()) {
      const engine::Size parent = icon->getParent()->getContentSize();
      const engine::Size own = icon->getContentSize();
      if (own.width > 0.0f && own.height > 0.0f) {
        // Each axis is scaled on its own, so the icon fills its parent even when the proportions
        // differ: 64 by 64 in a parent of 96 by 80 gives 1.5 and 1.25. The frame is set before
        // this because the size read here is the frame's.
        icon->setScaleX(parent.width / own.width);
        icon->setScaleY(parent.height / own.height);
      }
    }
  }
  const std::pair<engine::Label*, const ItemInfo*> names[] = {{m_exchange_item1_name, &offered},
                                                               {m_exchange_item2_name, &wanted}};
  for (const auto& [label, info] : names) {
    if (!label) continue;
    label->setString(info->name);
    label->setSystemFontSize(24.0f);
    label->setTextColor(engine::Color4B(165, 188, 228, 255));
  }
  // The poster is the member whose line brought the request (carried into the
  // row by the alliance chat), never the text's own "Data".
  const bool mine = line.playerId == PlayerInfo::instance(true)->getPlayerId();
  if (m_exchange_playName) {
    if (mine) {
      m_exchange_playName->setString(language().getLanguage("BattleUnionExChangeUI_sendplayer_isme"));
      m_exchange_playName->setSystemFontSize(24.0f);
      m_exchange_playName->setTextColor(engine::Color4B(111, 207, 53, 255));
    } else {
      m_exchange_playName->setString(
          language().getLanguage("BattleUnionExChangeUI_sendplayer", std::vector<std::string>{line.name}));
      engine::FontDefinition style = createStrokeByArgs(24, engine::Color3B{255, 255, 255}, false, {0, 0, 0}, false);
      setLabelStyle(m_exchange_playName, style, true, engine::Color3B{72, 148, 220}, 1);
    }
    if (m_exchange_playName_bg) {
      // Sized after the label has its final text and font, with 40 added to the label's width.
      m_exchange_playName_bg->setPreferredSize(engine::Size(m_exchange_playName->getContentSize().width + 40.0f,
                                                            m_exchange_playName_bg->getContentSize().height));
    }
  }
  if (m_pExchangeBtn) {
    m_pExchangeBtn->setMode(0);
    const ExchangeRequest captured = request;
    // Setting the callback on each layout replaces the one of the row shown before, so the button
    // acts on this request. Its values are copied because the request is local, and the poster's
    // own click does nothing.
    m_pExchangeBtn->setClickCallBack([captured, mine]() {
      if (mine) return;
      if (BattleUnionExChangeUI* exchange = BattleUnionExChangeUI::showUI()) {
        exchange->showAgreeExchangeUI(captured.tradeId, captured.appItemId, captured.accItemId);
      }
    });
  }
  const engine::Size size = m_pExChangeNode ? m_pExChangeNode->getContentSize() : engine::Size();
  line.size = {size.width, size.height};
}

void HallChatCell::followLink(const NoticeText& notice) {
  if (notice.link == NoticeText::Link_Lapsed) {
    MessageTip::addShowErrorTip(language().getLanguage("battle_invate_loss").c_str(), 0, 0.0f);
    return;
  }
  // Alliance invitations skip this check. It comes before takeInvitationClick so that a player who
  // may not open a battle does not use up the click limit.
  if (!notice.clubNotice && !PlayerInfo::instance(true)->canOpenBattle(true)) return;
  if (!takeInvitationClick(static_cast<int32_t>(TimeUtils::getNativeTime()))) return;
  InvateMeListener::GoRoomInfo room;
  room.inviteType = notice.clubNotice ? InvateMeListener::kAllianceChatInvite : InvateMeListener::kWorldChatInvite;
  room.roomId = notice.roomId;
  room.matchServerId = notice.matchServerId;
  room.roomType = notice.roomType;
  InvateMeListener::instance(true)->goRoom(room);
}

void HallChatCell::touchInside(const engine::Touch* touch) {
  if (!touch) return;
  // A visible exchange button claims the whole touch: even when the touch misses it, the head is
  // not tried.
  if (m_pExchangeBtn && isRealyVisible(m_pExchangeBtn)) {
    if (m_pExchangeBtn->getParent() &&
        m_pExchangeBtn->getBoundingBox().containsPoint(m_pExchangeBtn->getParent()->convertToNodeSpace(touch->getLocation()))) {
      m_pExchangeBtn->click();
    }
    return;
  }
  if (!selected_ || !selected_->head || !selected_->head->getParent()) return;
  // Line type and sender are tested because selected_ can be left over from an earlier row. System
  // lines, with player id 0, and the player's own lines open no menu.
  if (shown_.playerId == 0 || shown_.type != HallChatList::ChatInfo::kPlayerMessage) return;
  if (shown_.playerId == PlayerInfo::instance(true)->getPlayerId()) return;
  if (!sides_[Side_Others].root || !sides_[Side_Others].root->isVisible()) return;
  // The bounding box is given in the parent's coordinates, so the touch point is converted into
  // the parent's space and not into the head's own.
  const engine::Vec2 point = selected_->head->getParent()->convertToNodeSpace(touch->getLocation());
  if (!selected_->head->getBoundingBox().containsPoint(point)) return;
  SoundManager::instance(true)->playSystemSound("choice", kSoundTypeSystemPick, 0, false);
  // Must be set before showTabTip, which reads the menu from headMenu_ and does nothing without
  // one.
  headMenu_ = TabTip::showUI();
  showTabTip(shown_.playerId, shown_.serverId);
}

std::map<int32_t, std::string> HallChatCell::headMenuEntries(int32_t canInvite, int32_t isFriend, int32_t parentMode) {
  std::map<int32_t, std::string> entries;
  // The keys are the entry numbers that runHeadMenuEntry switches on, so the two have to change
  // together. A friend who cannot be invited gets entries 0 and 3 in an alliance chat, and only 3
  // in a private one.
  if (parentMode != HallChatList::ParentMode_Private) entries[0] = language().getLanguage("chat_click_taptip_0");
  if (canInvite != 0) entries[1] = language().getLanguage("chat_click_taptip_1");
  if (isFriend == 0) entries[2] = language().getLanguage("chat_click_taptip_2");
  entries[3] = language().getLanguage("chat_click_taptip_3");
  return entries;
}

namespace {

template <class Fill>
std::string jsonObject(const Fill& fill) {
  // The fill function writes only the keys and values, as the braces are added here. The returned
  // string is a copy, so it outlives the buffer.
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  fill(writer);
  writer.EndObject();
  return buffer.GetString();
}

}  // namespace

std::string HallChatCell::relationBody(long long playerId, int serverId) {
  // Player 7 on server 3 gives {"I":[{"SID":3,"PID":7}],"C":1,"F":1}. The player goes into an
  // array, and readRelations likewise expects a list in the reply.
  return jsonObject([&](rapidjson::Writer<rapidjson::StringBuffer>& writer) {
    writer.Key("I");
    writer.StartArray();
    writer.StartObject();
    writer.Key("SID");
    writer.Int(serverId);
    writer.Key("PID");
    writer.Int64(playerId);
    writer.EndObject();
    writer.EndArray();
    writer.Key("C");
    writer.Int(1);
    writer.Key("F");
    writer.Int(1);
  });
}

std::string HallChatCell::inviteBody(long long playerId, int serverId) {
  return jsonObject([&](rapidjson::Writer<rapidjson::StringBuffer>& writer) {
    writer.Key("PID");
    writer.Int64(playerId);
    writer.Key("SID");
    writer.Int(serverId);
  });
}

std::string HallChatCell::friendBody(long long playerId, int serverId) {
  return jsonObject([&](rapidjson::Writer<rapidjson::StringBuffer>& writer) {
    // The keys are spelled "PId" and "SId" here but "PID" and "SID" in inviteBody, so the two
    // bodies cannot be exchanged for one another.
    writer.Key("PId");
    writer.Int64(playerId);
    writer.Key("SId");
    writer.Int(serverId);
  });
}

bool HallChatCell::readRelations(const std::string& reply, std::vector<Relation>& relations) {
  // Cleared before parsing, so a reply that fails leaves no entries from an earlier call.
  relations.clear();
  rapidjson::Document document;
  const rapidjson::Value* data = chatnotice::replyData(reply, document);
  if (!data) return false;
  const rapidjson::Value* list = member(*data, "L");
  // A reply with data but no list counts as read and yields no relations. False is returned only
  // when replyData finds no data.
  if (!list || !list->IsArray()) return true;
  for (const rapidjson::Value& entry : list->GetArray()) {
    if (!entry.IsObject()) continue;
    Relation relation;
    // The reply carries the player id as text, although the requests send it as a number.
    relation.playerId = idFromText(stringOf(entry, "PID"));
    relation.serverId = intOf(entry, "SID");
    relation.isFriend = intOf(entry, "F");
    relation.canInvite = intOf(entry, "C");
    relations.push_back(relation);
  }
  return true;
}

void HallChatCell::showTabTip(long long playerId, int serverId) {
  TabTip* tip = headMenu_;
  if (!tip) return;
  // The menu keeps the cell alive while it may still call back.
  const engine::RefPtr<HallChatCell> cell(this);
  // Copied now, so the menu follows the chat in which the head was touched even if the cell's mode
  // changes before the reply arrives.
  const int32_t mode = parentMode_;
  PlayerHeadUI* anchor = selected_ ? selected_->head : nullptr;
  Model::RequestMsgServerWithCallBack(
      tip, kRelationRequest, relationBody(playerId, serverId),
      [cell, tip, mode, anchor](const std::string& reply) {
        fillHeadMenu(tip, anchor, reply, mode, [cell](int32_t entry, long long partner, int partnerServer) {
          cell->onMenuChosen(entry, partner, partnerServer);
        });
      },
      Model::SYNC_NONE);
}

void HallChatCell::fillHeadMenu(TabTip* tip, engine::Node* anchor, const std::string& reply, int32_t parentMode,
                                const HeadMenuChoice& choose) {
  std::vector<Relation> relations;
  if (!tip || !readRelations(reply, relations)) return;
  for (const Relation& relation : relations) {
    auto* record = new TabTipFloatMenu::FloatMenuData();
    record->entries = headMenuEntries(relation.canInvite, relation.isFriend, parentMode);
    const long long partner = relation.playerId;
    const int partnerServer = relation.serverId;
    // The choice and both ids are copied into the callback, since it runs after the loop's
    // variables are gone.
    record->callback = [choose, partner, partnerServer](int32_t entry) { choose(entry, partner, partnerServer); };
    TabTip::TipInfo info{anchor, TabTip::TipType_FloatMenu, record, false};
    tip->setData(info);
    // The record is given up here, after setData has received it, and must not be used beyond this
    // point.
    TabTip::freeData(info);
  }
}

void HallChatCell::onMenuChosen(int32_t entry, long long playerId, int serverId) {
  if (headMenu_) {
    // The menu is closed and forgotten before the entry runs, so it is not popped twice. The
    // requests that follow are therefore bound to the cell and not to the closed menu.
    headMenu_->popSelfFromViewStack();
    headMenu_ = nullptr;
  }
  runHeadMenuEntry(this, entry, playerId, serverId);
}

void HallChatCell::runHeadMenuEntry(engine::Object* target, int32_t entry, long long playerId, int serverId) {
  // Shared by the invitation and friend requests: it shows the text the server puts in
  // status.content. A reply that is no JSON object, lacks the status or has an empty content shows
  // nothing.
  auto showContent = [](const std::string& reply) {
    rapidjson::Document document;
    if (!engine::JsonReader::parse(reply, document, nullptr) || !document.IsObject()) return;
    const rapidjson::Value* status = member(document, "status");
    if (!status || !status->IsObject()) return;
    const std::string content = kStatusTextBound.member(*status, "content");
    if (!content.empty()) MessageTip::addShowNormalTip(content.c_str(), 0, 0.0f);
  };
  switch (entry) {
    case 0:
      HallChatPlayerUI::goToNewChat(playerId, serverId);
      break;
    case 1:
      Model::RequestMsgServerWithCallBack(target, kInviteRequest, inviteBody(playerId, serverId), showContent,
                                          Model::SYNC_NONE);
      break;
    case 2:
      Model::RequestMsgServerWithCallBack(target, kFriendRequest, friendBody(playerId, serverId), showContent,
                                          Model::SYNC_NONE);
      break;
    case 3:
      if (PlayerCardUIMenu* card = PlayerCardUIMenu::showUI(playerId, serverId, 0)) card->pushSelfToViewStack();
      break;
    default:
      break;
  }
}

bool HallChatCell::isExchangeMsg(const std::string& message) {
  // The one reading of a line's text that the alliance chat's reader makes too.
  rapidjson::Document document;
  return ClubChatMessages::readLineObject(message, document) && isExchangeMsg(document);
}

bool HallChatCell::isExchangeMsg(const rapidjson::Value& message) {
  // FindMember may only be called on an object, so this test has to come first.
  if (!message.IsObject()) return false;
  const auto type = message.FindMember("Type");
  // The type must be an integer; the same number written as a string does not make an exchange
  // message.
  if (type == message.MemberEnd() || !type->value.IsInt()) return false;
  return type->value.GetInt() == kNewExchangeType || type->value.GetInt() == kClosedExchangeType;
}

HallChatCell::NoticeText HallChatCell::transMessageJson(const std::string& message, int32_t parentMode) {
  NoticeText notice;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(message, document, nullptr) || !document.IsObject()) {
    // Text that is not a JSON object is shown whole and escaped, as an ordinary notice.
    notice.set = true;
    notice.markup = styled(kNoticeStyle, escaped(message));
    return notice;
  }
  // "worldType" is tested first and wins when a message carries both keys. An object with neither
  // key is read as an alliance notice in the alliance chat only; elsewhere set stays false and
  // layOutNotice writes no string.
  if (member(document, "worldType")) return transPushMessageJson(document, "worldType");
  if (member(document, "clubType")) return transPushMessageJson(document, "clubType");
  if (parentMode == HallChatList::ParentMode_Club) {
    notice.set = true;
    notice.markup = transClubMessageJson(document);
  }
  return notice;
}

std::string HallChatCell::transClubMessageJson(const rapidjson::Value& notice) {
  int32_t type = 0;
  std::vector<std::string> args;
  // A notice whose arguments cannot be read becomes an empty styled text rather than raw JSON.
  if (!chatnotice::clubNoticeArgs(notice, type, args)) return styled(kNoticeStyle, std::string());
  // The type selects the sentence, so type 4 looks up "chat_club_message_4". A new type needs its
  // own language entry.
  return styled(kNoticeStyle, language().getLanguage("chat_club_message_" + std::to_string(type), args));
}

HallChatCell::NoticeText HallChatCell::transPushMessageJson(const rapidjson::Value& notice, const char* kindKey) {
  NoticeText text;
  text.clubNotice = std::string(kindKey) == "clubType";
  const int32_t kind = intOf(notice, kindKey);
  // Kind 1 is a plain sentence from "Msg" without a link and kind 2 is a battle invitation. For
  // any other kind set stays false.
  if (kind == 1) {
    text.set = true;
    text.markup = styled(kNoticeStyle, escaped(stringOf(notice, "Msg")));
    return text;
  }
  if (kind != 2) return text;
  text.set = true;
  text.roomId = intOf(notice, "RoomId");
  text.roomType = intOf(notice, "RoomType");
  text.matchServerId = intOf(notice, "MatchServerId");
  // The name is cut to its bound first and escaped afterwards, so the cut cannot split an escape
  // sequence.
  const std::string nickname = escaped(kNicknameBound.member(notice, "NickName"));
  std::string sentence;
  // Only the presence of the key counts, not its value. ChatWorldListener::expireDiffChatInfo adds
  // it, which turns a live invitation into a lapsed one when the row is next laid out.
  if (member(notice, "Expire")) {
    sentence = language().getLanguage("World_Msg_battleInvate_unuse", std::vector<std::string>{nickname});
    text.labelType = 2;
    // A lapsed invitation can still be touched, but followLink then only shows a message and
    // enters no room.
    text.link = NoticeText::Link_Lapsed;
  } else {
    // The second and third arguments are the opening and closing colour tags, so each language's
    // sentence decides which of its words look like the link.
    sentence = language().getLanguage(
        "World_Msg_battleInvate",
        std::vector<std::string>{nickname, "#fdc=" + std::to_string(kLinkStyle) + "#", "#/fdc#"});
    text.link = NoticeText::Link_Invitation;
  }
  // The whole sentence is the touchable run of event 2.
  text.markup = styled(kNoticeStyle, "#evet=2#" + sentence + "#/evet#");
  return text;
}

std::string HallChatCell::transItemJson(const rapidjson::Value& items) { return chatnotice::itemList(items); }

std::string HallChatCell::messageMarkup(const std::string& message) {
  // Typed text is escaped before the style is put round it, so the style's own tags stay intact.
  return styled(kMessageStyle, HallMiniChatInfo::escapeTypedText(message));
}

HallChatCell::ExchangeRequest HallChatCell::transExchangeJson(const std::string& message) {
  ExchangeRequest request;
  rapidjson::Document document;
  // On unreadable text, or without a "Data" object, the caller receives a request with its default
  // values.
  if (!engine::JsonReader::parse(message, document, nullptr) || !document.IsObject()) return request;
  const rapidjson::Value* data = member(document, "Data");
  if (!data || !data->IsObject()) return request;
  const rapidjson::Value* trade = member(*data, "TradeId");
  // An id above the signed 64-bit range, such as 9223372036854775808, fits only the unsigned type
  // and would read as 0 through int64Of. Smaller ids take the other branch, where a missing one
  // becomes "0".
  if (trade && trade->IsUint64() && !trade->IsInt64()) {
    request.tradeId = std::to_string(trade->GetUint64());
  } else {
    request.tradeId = std::to_string(int64Of(*data, "TradeId"));
  }
  request.endTime = int64Of(*data, "EndTime");
  request.appItemId = intOf(*data, "AppItemId");
  request.accItemId = intOf(*data, "AccItemId");
  request.name = kNicknameBound.member(*data, "Name");
  request.playerId = idFromText(stringOf(*data, "PlayerId"));
  return request;
}

std::string HallChatCell::timeStringTrans(int32_t time) {
  // Calendar days are compared, not spans of 24 hours: 863999 lies in day 9 and 864000 in day 10,
  // so one second apart already counts as yesterday. A time on a later day gives a negative
  // difference and takes the last format.
  const int64_t days = utcDay(TimeUtils::getNativeTime()) - utcDay(time);
  if (days == 0) return TimeUtils::Util_getFormatTime(time, 5, false);
  if (days == 1) {
    return language().getLanguage("chat_time_yesterday",
                                  std::vector<std::string>{TimeUtils::Util_getFormatTime(time, 5, false)});
  }
  return TimeUtils::Util_getFormatTime(time, 3, false);
}

bool HallChatCell::takeInvitationClick(int32_t now) {
  if (m_pLastInvateEventTime != 0) {
    // Worked out in 64 bits so that the subtraction cannot overflow. Testing both signs also
    // limits clicks after the clock was set back a little, while a larger step back lets the click
    // through.
    const int64_t apart = static_cast<int64_t>(now) - m_pLastInvateEventTime;
    if (apart > -kInvitationThrottle && apart < kInvitationThrottle) {
      MessageTip::addShowErrorTip(language().getLanguage("common_click_toFast").c_str(), 0, 0.0f);
      return false;
    }
  }
  // Only an accepted click moves the stamp, so repeated clicks that are refused do not lengthen
  // the wait.
  m_pLastInvateEventTime = now;
  return true;
}
