/*
 * Shows competition battles two to a row and lets the player watch them. The readers turn replies
 * into battle records; `setData` stores these and sizes the table, and the table then asks for
 * cells, each of which holds one row view that is filled again on reuse. A press on a watch button
 * branches on the battle's `videoType`: type 0 asks the server for a live address and enters the
 * battle scene, type 1 downloads a recording, installs it and plays it back. The row remembers the
 * pressed card in `selectIndex` until the download ends, and keeps a cover up meanwhile.
 */
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoList.h"

#include <cstdio>

#include "Common/LabelStyle.h"
#include "Common/NetTouchNode.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/MessageTip.h"
#include "battle/scene/BattleScene.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"
#include "network/DownloadedRecording.h"
#include "network/HttpResponsePacket.h"
#include "network/KHttpRequest.h"
#include "network/Model.h"

namespace {

constexpr const char* kTag = "CompetitionVideoList";
constexpr int kCards = 2;
constexpr int kSlotsPerSide = 3;
constexpr int kCoverMode = 67;
constexpr const char* kDrawMark = "CompetitionUI/Video/CompetitionVideo_draw.png";
constexpr const char* kWinMark = "CompetitionUI/Video/CompetitionVideo_win.png";
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlack{0, 0, 0};
// A battle's title on its card: a text without a length of its own.
constexpr TextBound kVideoNameBound{"video title", 0, TextBound::kUnspecifiedBytes};

int32_t number(const rapidjson::Value& object, const char* name) { return JsonSafeGetUtil<int>::get(object, name); }
std::string text(const rapidjson::Value& object, const char* name) {
  return JsonSafeGetUtil<std::string>::get(object, name);
}

// The reply's "data" object; null when there is none.
const rapidjson::Value* dataOf(const std::string& reply, rapidjson::Document& document) {
  // The pointer handed back lives inside `document`, which must outlast every use of it.
  if (!engine::JsonReader::parse(reply, document, nullptr) || !document.IsObject()) return nullptr;
  auto data = document.FindMember("data");
  return data != document.MemberEnd() && data->value.IsObject() ? &data->value : nullptr;
}

// `battle` must be a JSON object, as `FindMember` may not be used on other values; `readBattles`
// checks this first. The side is not cut to three here, the card does that when it is filled.
std::vector<CompetitionVideoList::CompetitionVideoPlayerInfo> sideOf(const rapidjson::Value& battle, const char* name) {
  std::vector<CompetitionVideoList::CompetitionVideoPlayerInfo> side;
  auto players = battle.FindMember(name);
  if (players == battle.MemberEnd() || !players->value.IsArray()) return side;
  for (const rapidjson::Value& player : players->value.GetArray()) {
    side.push_back({JsonSafeGetUtil<long long>::get(player, "PId"), kNicknameBound.member(player, "NN")});
  }
  return side;
}

void style(engine::Label* label, int size, engine::Color3B fill, engine::Color3B shadow) {
  // Accepting null lets callers pass the result of a `dynamic_cast` straight in.
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, fill, false, kBlack, true);
  setLabelStyle(label, definition, true, shadow, 1);
}

}  // namespace

// --- Readers -------------------------------------------------------------------------

namespace competitionvideo {

// Battles are appended to `out` and earlier ones stay, so pages can be collected in one vector.
// `count` is the number in this reply alone: with 10 already in `out` and 4 arriving, `out` holds
// 14 and `count` is 4. False means there was no "data" object; a missing list is still true, with
// a count of 0.
bool readBattles(const std::string& reply, int32_t videoType, std::vector<CompetitionVideoData>& out, size_t& count) {
  count = 0;
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(reply, document);
  if (!data) return false;
  auto list = data->FindMember("L");
  if (list == data->MemberEnd() || !list->value.IsArray()) return true;
  count = list->value.Size();
  for (const rapidjson::Value& element : list->value.GetArray()) {
    CompetitionVideoData battle;
    battle.videoType = videoType;
    battle.name = kVideoNameBound.member(element, "N");
    // Looking up a member needs an object, so an element of another type keeps both teams empty
    // but still takes its place in the list.
    if (element.IsObject()) {
      battle.teamA = sideOf(element, "A");
      battle.teamB = sideOf(element, "B");
    }
    // Type 0 needs only the id with which `onButtonClick` asks for the live address; other types
    // carry what playback needs.
    if (videoType == 0) {
      battle.matchId = number(element, "SId");
    } else {
      battle.mapId = number(element, "MapId");
      battle.fog = number(element, "Fog");
      battle.winSide = text(element, "WIN");
      battle.url = text(element, "Url");
      battle.roomId = number(element, "RID");
      battle.battleLength = number(element, "BT");
      battle.roundCode = number(element, "R");
    }
    out.push_back(std::move(battle));
  }
  return true;
}

StageData readStageData(const std::string& reply) {
  StageData stage;
  rapidjson::Document document;
  // `hasData` separates a reply without data from one whose numbers are really zero.
  const rapidjson::Value* data = dataOf(reply, document);
  if (!data) return stage;
  stage.hasData = true;
  stage.maxZoneId = number(*data, "MaxZId");
  stage.maxRoundId = number(*data, "MaxRId");
  stage.nowZoneId = number(*data, "NowZId");
  stage.nowRoundId = number(*data, "NowRId");
  stage.type = number(*data, "T");
  return stage;
}

LiveWatch readLiveWatch(const std::string& reply) {
  LiveWatch watch;
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(reply, document);
  if (!data) return watch;
  watch.hasData = true;
  watch.state = number(*data, "State");
  watch.mapId = number(*data, "MapId");
  watch.host = text(*data, "Host");
  watch.port = number(*data, "Port");
  watch.fog = number(*data, "Fog") != 0;
  return watch;
}

E_ROOM_CLASS roomClassOfRound(int32_t roundCode) { return getRoomClassByRoomType(roundCode); }

bool isFetchable(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace competitionvideo

// --- The list ----------------------------------------------------------------------------

CompetitionVideoList* CompetitionVideoList::create() { return engine::createAutoreleased<CompetitionVideoList>(); }

void CompetitionVideoList::setData(const std::vector<CompetitionVideoData>& battles) {
  const float h = getDefaultCellSize().height;
  // Measured before `battles_` is replaced, because the scroll decision below compares both
  // heights. Two battles share a row and an odd one gets its own: 5 battles make (5 + 1) / 2 = 3
  // rows.
  const float oldHeight = static_cast<float>((battles_.size() + 1) / 2) * h;
  const size_t rows = (battles.size() + 1) / 2;
  const float newHeight = static_cast<float>(rows) * h;
  battles_ = battles;
  setNumOfCells(static_cast<unsigned int>(rows));
  setDifferentRefresh(true);
  // Committing and moving the table can report scrolls; while this flag is set
  // `scrollViewDidScroll` ignores them, so a refresh cannot ask for more data by itself.
  isRefreshing = true;
  commitSettings();
  Qmx_TableView* table = getMainTableView();
  if (table) {
    const float view = getViewSize().height;
    // The list returns to its start when the rows do not fill the view, on the first fill, and
    // when it has shrunk. With equal heights it is not moved at all.
    if (newHeight < view || oldHeight == 0.0f || oldHeight > newHeight) {
      moveToBegin(false);
    } else if (newHeight > oldHeight) {
      // The rows on screen stay where they are.
      const engine::Vec2 offset = table->getContentOffset();
      // Growing from 5 to 9 battles adds two rows; at a row height of 200 the offset drops by 400,
      // which balances the content added.
      table->setContentOffset(engine::Vec2(offset.x, offset.y - (newHeight - oldHeight)), false);
    }
  }
  isRefreshing = false;
}

void CompetitionVideoList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  if (!cell) return;
  // The row view is made once per cell and found again by its tag, so a reused cell only gets new
  // data. If the layout cannot be loaded the cell stays empty and the next pass tries again.
  if (!dynamic_cast<CompetitionVideoListCell*>(cell->getChildByTag(kRowTag))) {
    if (CompetitionVideoListCell* row = CompetitionVideoListCell::showUI(getDefaultCellSize())) {
      row->setTag(kRowTag);
      cell->addChild(row);
    }
  }
  processTableCell_aux(cell, index);
}

void CompetitionVideoList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell(cell, index);
}

void CompetitionVideoList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* row = cell ? dynamic_cast<CompetitionVideoListCell*>(cell->getChildByTag(kRowTag)) : nullptr;
  if (!row || battles_.empty() || index < 0) return;
  const size_t first = static_cast<size_t>(index) * 2;
  std::vector<CompetitionVideoData> shown;
  // An index beyond the data shows the last battle alone. With 5 battles, index 1 shows battles 2
  // and 3, index 2 only battle 4, and index 3 would start at 6 and falls back to battle 4.
  if (first >= battles_.size()) {
    shown.push_back(battles_.back());
  } else {
    shown.push_back(battles_[first]);
    if (first + 1 < battles_.size()) shown.push_back(battles_[first + 1]);
  }
  row->setData(shown);
}

void CompetitionVideoList::scrollViewDidScroll(engine::ScrollView* view) {
  if (isRefreshing) return;
  CommonTableView::scrollViewDidScroll(view);
  Qmx_TableView* table = getMainTableView();
  if (!table) return;
  const float rows = static_cast<float>((battles_.size() + 1) / 2) * getDefaultCellSize().height;
  // More data is asked for only when the offset has reached the pull distance and the rows are
  // taller than the view, so a short list never triggers it.
  if (table->getContentOffset().y >= kPullDistance && rows > getViewSize().height) {
    if (moreData_) moreData_();
    table->stopAnimatedContentOffset();
  }
}

// --- A row of two cards ----------------------------------------------------------------

CompetitionVideoListCell* CompetitionVideoListCell::showUI(const engine::Size& size) {
  return dynamic_cast<CompetitionVideoListCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new CompetitionVideoListCellLoader(), size));
}

// Takes down a cover still showing if the row goes away during a download.
CompetitionVideoListCell::~CompetitionVideoListCell() { clearCover(); }

bool CompetitionVideoListCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                         engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node", engine::Node, node_);
  return false;
}

// The cards are children of `node_` tagged 0 and 1. Null comes back before the layout has assigned
// `node_` or when a card is absent, so callers test the result.
engine::Node* CompetitionVideoListCell::getCard(int index) const {
  return node_ && index >= 0 && index < kCards ? node_->getChildByTag(index) : nullptr;
}

engine::Node* CompetitionVideoListCell::getWatchButton(int index) const {
  engine::Node* card = getCard(index);
  return card ? card->getChildByTag(kWatchTag) : nullptr;
}

void CompetitionVideoListCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  const std::string watch = LanguageManager::instance(true)->getLanguage("CompetitionVideo_watchbtn");
  const float cellWidth = getContentSize().width;
  for (int k = 0; k < kCards; ++k) {
    engine::Node* card = getCard(k);
    if (!card) continue;
    style(dynamic_cast<engine::Label*>(card->getChildByTag(kTitleTag)), 30, kWhite, {72, 148, 220});
    if (auto* button = dynamic_cast<engine::ControlButton*>(card->getChildByTag(kWatchTag))) {
      button->setTitleForState(watch, engine::Control::kStateNormal);
      if (engine::Label* title = button->getTitleLabel()) style(title, 35, {252, 253, 250}, {37, 54, 87});
      button->addTargetWithActionForControlEvents(
          this, [this](engine::Object* sender, int event) { onButtonClick(sender, event); },
          engine::Control::kEventTouchUpInside);
    }
    if (engine::Node* mark = card->getChildByTag(kMarkTag)) mark->setVisible(false);
    if (engine::Node* players = card->getChildByTag(kPlayersTag)) {
      // Holders 0 to 2 belong to side A and 3 to 5 to side B; `setData` relies on the same
      // numbering.
      for (int slot = 0; slot < 2 * kSlotsPerSide; ++slot) {
        engine::Node* holder = players->getChildByTag(slot);
        if (!holder) continue;
        holder->setVisible(false);
        style(dynamic_cast<engine::Label*>(holder->getChildByTag(0)), 26, kWhite, {165, 188, 228});
      }
    }
    const float cardWidth = card->getContentSize().width;
    // The width left after both cards and a reserve of 30 is split into three parts. For a cell of
    // 1130 and cards of 400 that is (1130 - 800 - 30) / 3 = 100: the left card moves 100 right,
    // the right one 100 left. The shift adds to the layout's position, so it must be applied once
    // per loaded row.
    const float gap = (cellWidth - 2.0f * cardWidth - 30.0f) / 3.0f;
    card->setPositionX(card->getPositionX() + (k == 0 ? gap : -gap));
  }
}

void CompetitionVideoListCell::setData(const std::vector<CompetitionVideoData>& battles) {
  // A copy is kept because a later button press and the end of a download read the battle from
  // here.
  battles_ = battles;
  for (int k = 0; k < kCards; ++k) {
    engine::Node* card = getCard(k);
    if (!card) continue;
    // Everything is hidden before filling, since a reused row may still show earlier battles. A
    // row with a single battle thus leaves its second card hidden, and a short team leaves its
    // spare holders hidden.
    card->setVisible(false);
    if (engine::Node* mark = card->getChildByTag(kMarkTag)) mark->setVisible(false);
    if (engine::Node* players = card->getChildByTag(kPlayersTag)) {
      for (int slot = 0; slot < 2 * kSlotsPerSide; ++slot) {
        if (engine::Node* holder = players->getChildByTag(slot)) holder->setVisible(false);
      }
    }
  }
  for (size_t k = 0; k < battles_.size() && k < static_cast<size_t>(kCards); ++k) {
    const CompetitionVideoData& battle = battles_[k];
    engine::Node* card = getCard(static_cast<int>(k));
    if (!card) continue;
    card->setVisible(true);
    if (auto* title = dynamic_cast<engine::Label*>(card->getChildByTag(kTitleTag))) title->setString(battle.name);
    engine::Node* players = card->getChildByTag(kPlayersTag);
    // `base` is the side's first holder tag, so the second player of side B lands in 3 + 1 = 4.
    // Players beyond the third are not shown.
    const auto fill = [players](const std::vector<CompetitionVideoList::CompetitionVideoPlayerInfo>& side, int base) {
      for (size_t j = 0; players && j < side.size() && j < static_cast<size_t>(kSlotsPerSide); ++j) {
        engine::Node* holder = players->getChildByTag(base + static_cast<int>(j));
        if (!holder) continue;
        holder->setVisible(true);
        if (auto* name = dynamic_cast<engine::Label*>(holder->getChildByTag(0))) name->setString(side[j].nickName);
      }
    };
    fill(battle.teamA, 0);
    fill(battle.teamB, kSlotsPerSide);
    auto* mark = dynamic_cast<engine::Sprite*>(card->getChildByTag(kMarkTag));
    if (!mark) continue;
    const engine::Size size = card->getContentSize();
    // "3" puts the draw mark in the middle; "1" and "2" place the win mark by the winning side, at
    // 200 or 455 on a card 500 wide. Any other text leaves the mark hidden.
    if (battle.winSide == "3") {
      mark->setSpriteFrame(kDrawMark);
      mark->setPosition(engine::Vec2(0.5f * size.width, 0.47f * size.height));
      mark->setVisible(true);
    } else if (battle.winSide == "1" || battle.winSide == "2") {
      mark->setSpriteFrame(kWinMark);
      mark->setPosition(engine::Vec2((battle.winSide == "1" ? 0.4f : 0.91f) * size.width, 0.55f * size.height));
      mark->setVisible(true);
    }
  }
}

void CompetitionVideoListCell::onButtonClick(engine::Object* sender, int) {
  // Any sender other than the second card's button counts as card 0. The null test matters because
  // `getWatchButton` may return null too, and two nulls would compare equal.
  selectIndex = sender != nullptr && sender == getWatchButton(1) ? 1 : 0;
  // A row with one battle has nothing behind card 1, so the press ends here.
  if (static_cast<size_t>(selectIndex) >= battles_.size()) return;
  const CompetitionVideoData& battle = battles_[static_cast<size_t>(selectIndex)];
  if (battle.videoType == 0) {
    Model::RequestWithCallBack(
        this, kWatchRequest, "{\"SId\":" + std::to_string(battle.matchId) + "}",
        [this](const std::string& reply) { onLiveReplied(reply); },
        static_cast<Model::Sync>(Model::SYNC_COVER | Model::SYNC_COVER_SECOND));
  } else if (battle.videoType == 1) {
    // Only a plain file name of an http or https address is fetched: the
    // name is a file of the download folder, the address outside input.
    if (!competitionvideo::isFetchable(battle.url) || DownloadedRecording::fileName(battle.url).empty()) {
      IV_LOGW(kTag, "the recording's address is not one to download; nothing fetched");
      MessageTip::addShowErrorTip(LanguageManager::instance(true)->getLanguage("PlayBack_Overdue").c_str(), 1, 2.0f);
      return;
    }
    KHttpRequest::sharedHttpRequest()->addDownloadTask({battle.url}, this,
                                                       KHttpRequest::handler(&CompetitionVideoListCell::onDownloaded),
                                                       nullptr);
    // An earlier cover is cleared first, because the assignment below would lose the only pointer
    // to it.
    clearCover();
    netTouchNode = NetTouchNode::create();
    netTouchNode->DoClollect(static_cast<RequestSync::Sync>(kCoverMode));
  }
}

void CompetitionVideoListCell::onLiveReplied(const std::string& reply) {
  const competitionvideo::LiveWatch watch = competitionvideo::readLiveWatch(reply);
  if (!watch.hasData) return;
  if (watch.state == 1) {
    // The last argument is false for a live battle and true for a recording in `onDownloaded`.
    if (BattleScene* scene = BattleScene::create(watch.host, watch.port, watch.mapId, watch.fog, false)) scene->enter();
    return;
  }
  // The buffer is large enough: in UTF-8 the nine characters take 27 bytes, the space one, a
  // 32-bit number at most 11 and the terminator one, 40 in all.
  char text[64];
  std::snprintf(text, sizeof text, "争霸战观看直播失败 %d", static_cast<int>(watch.state));
  MessageTip::addShowNormalTip(text, 1, 2.0f);
}

void CompetitionVideoListCell::clearCover() {
  if (!netTouchNode) return;
  netTouchNode->ClearCover();
  // Forgetting the node makes a second call harmless, which matters as the press, the finished
  // download and the destructor all call this.
  netTouchNode = nullptr;
}

void CompetitionVideoListCell::onDownloaded(KHttpRequest*, HttpResponsePacket* result) {
  // The cover comes down before the result is examined, so a failed download does not leave the
  // screen covered.
  clearCover();
  if (!result || !result->succeeded || result->responseCode != 200) return;
  // `setData` may have shortened the list since the press, so the index is checked again.
  if (selectIndex < 0 || static_cast<size_t>(selectIndex) >= battles_.size()) return;
  const CompetitionVideoData battle = battles_[static_cast<size_t>(selectIndex)];
  // The recording must be installed before the scene is made; if that fails no scene is opened.
  if (!DownloadedRecording::install(battle.url)) return;
  BattleScene* scene = BattleScene::create("", 0, battle.mapId, battle.fog != 0, true);
  if (!scene) return;
  // Room class, room id and battle length are handed to the scene before `enter` starts it.
  scene->setBattleRoomType(competitionvideo::roomClassOfRound(battle.roundCode));
  scene->setRoomId(battle.roomId);
  scene->playBack(battle.battleLength);
  scene->enter();
}

engine::Node* CompetitionVideoListCellLoader::createNode() const {
  return engine::createAutoreleased<CompetitionVideoListCell>();
}
