/*
 * Turns battle records into table rows and a tapped row into a running replay. The create call
 * only stores a copy of the records; the cell count comes separately from assignmentList, and the
 * two must agree for each record to get a row. New and reused cells share one fill step, which
 * looks the record up by cell index. A tap stores that index and queues the download, and the
 * completion callback reads the index back to find whose id, room and map the replay needs.
 */
#include "app/VideoTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "app/ControllerLinks.h"
#include "app/SceneBase.h"
#include "app/VideoScene.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/widgets/TableViewCell.h"
#include "info/PlayerInfo.h"
#include "network/DownloadedRecording.h"
#include "network/HttpRequestPacket.h"
#include "network/HttpResponsePacket.h"
#include "network/KHttpRequest.h"

namespace {

constexpr const char* kTag = "VideoTable";

// The text after the last "/" (the whole text without one).
std::string lastSegment(const std::string& url) {
  const size_t slash = url.rfind('/');
  return slash == std::string::npos ? url : url.substr(slash + 1);
}

// The leading digits of `text` from `from` as an integer (0 without any).
long long leadingNumber(const std::string& text, size_t from) {
  // An underscore that ends the name puts `from` at the size, so there is no number to read.
  // Otherwise strtoll stops at the first character that is no digit, such as the dot of an
  // extension.
  if (from >= text.size()) return 0;
  return std::strtoll(text.c_str() + from, nullptr, 10);
}

// How long the battle lasted, in seconds (times from the server may lie far apart).
int64_t lengthOf(const _videoData& record) { return static_cast<int64_t>(record.et) - record.st; }

}  // namespace

VideoTable* VideoTable::create(const std::vector<_videoData>& records) {
  auto* table = new VideoTable();
  if (!table->init()) {
    table->release();
    return nullptr;
  }
  table->autorelease();
  table->setData(records);
  return table;
}

void VideoTable::setData(const std::vector<_videoData>& records) { records_ = records; }

void VideoTable::assignmentList(unsigned int count) {
  setNumOfCells(count);
  setSettingDirty(true);
  commitSettings();
}

std::string VideoTable::rowText(const _videoData& record) {
  const std::string name = lastSegment(record.url);
  const size_t last = name.rfind('_');
  const size_t first = name.find('_');
  // The time follows the last underscore and the battle number the first: "a_12_b_1700000000.data"
  // gives battle 12 fought at 1700000000. A name without underscores gives 0 for both.
  const std::time_t fought = static_cast<std::time_t>(last == std::string::npos ? 0 : leadingNumber(name, last + 1));
  const int battle = static_cast<int>(first == std::string::npos ? 0 : leadingNumber(name, first + 1));
  char when[64] = "";
  std::tm local{};
  // If the time can't be converted, `when` stays empty and the row is still built.
  if (localtime_r(&fought, &local)) std::strftime(when, sizeof when, "%Y-%m-%d-%H:%M:%S", &local);
  char text[256];
  std::snprintf(text, sizeof text, "* 战斗%d  %s  游戏时长%lld秒  (角色：%lld)", battle, when,
                static_cast<long long>(lengthOf(record)), static_cast<long long>(record.pid));
  return text;
}

void VideoTable::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  engine::Label* label = engine::Label::createWithSystemFont("", "Arial", 30.0f);
  // The tag is how the fill step finds this label again when the cell is reused.
  label->setTag(kRowLabelTag);
  label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  cell->addChild(label);
  processTableCell_aux(cell, index);
}

void VideoTable::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void VideoTable::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(kRowLabelTag));
  // An index outside the records leaves the cell as it was.
  if (!label || index < 0 || static_cast<size_t>(index) >= records_.size()) return;
  const _videoData& record = records_[static_cast<size_t>(index)];
  // Rows are found by name, as a tester reads them: the first is "videoRow0".
  cell->setName("videoRow" + std::to_string(index));
  label->setString(rowText(record));
  const bool own = record.pid == PlayerInfo::instance(true)->getPlayerId();
  // Both colours are set explicitly, because a reused cell still has the colour of its previous
  // row.
  label->setTextColor(own ? engine::Color4B{255, 0, 0, 255} : engine::Color4B{255, 255, 255, 255});
}

void VideoTable::processTableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
  const ssize_t index = cell->getIdx();
  if (index < 0 || static_cast<size_t>(index) >= records_.size()) return;
  // The download result carries the URL but not the record, so the index is kept for the callback.
  selected_ = static_cast<int>(index);
  KHttpRequest::sharedHttpRequest()->addDownloadTask({records_[static_cast<size_t>(index)].url}, this,
                                                     KHttpRequest::handler(&VideoTable::onDownloaded), nullptr);
}

void VideoTable::onDownloaded(KHttpRequest* /*queue*/, HttpResponsePacket* result) {
  if (!result || !result->succeeded || result->responseCode != 200 || !result->request ||
      result->request->urls.empty()) {
    return;
  }
  // The viewer may have gone while the recording came: nothing starts then.
  if (!isRunning()) return;
  // A negative file index counts as 0, and one past the list falls back to the first URL, which
  // exists because an empty list was turned away above.
  const size_t file = result->fileIndex > 0 ? static_cast<size_t>(result->fileIndex) : 0;
  if (!DownloadedRecording::install(result->request->urls[file < result->request->urls.size() ? file : 0])) return;
  // Checked again because setData may have replaced the records since the tap.
  if (selected_ < 0 || static_cast<size_t>(selected_) >= records_.size()) return;
  const _videoData& record = records_[static_cast<size_t>(selected_)];

  // The replay runs as the player whose view it is; the own id waits in the viewer.
  PlayerInfo* player = PlayerInfo::instance(true);
  // Saved only when nothing is borrowed yet. With own id 7 and a replay as 42 still in force, a
  // further replay as 55 must leave 7 stored, not 42.
  if (VideoScene::playerId < 1) VideoScene::playerId = player->getPlayerId();
  player->setPlayerId(record.pid);
  player->setRoomId(record.rid);
  // The difference of two 32-bit times can reach 4294967295, beyond an int, so it is clamped
  // before the cast below.
  const int64_t seconds = std::clamp<int64_t>(lengthOf(record), std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max());
  SceneBase* replay = ControllerLinks::current().createReplayScene("", 0, record.mid == 0 ? kDefaultMap : record.mid,
                                                                   record.fog, static_cast<int>(seconds));
  if (!replay) {
    IV_LOGW(kTag, "no replay scene could be made");
    // The id was switched before the scene was made, so a failure has to hand it back here.
    VideoScene::restorePlayerId();
    return;
  }
  replay->enter();
}
