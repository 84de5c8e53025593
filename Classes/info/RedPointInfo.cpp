/*
 * Keeps an open or closed state per point type in the player's database and tells the bound
 * buttons when a state they depend on changes. Login replies, screens, and hall pushes not handed
 * to the mail check end in updateInfo, which reads the stored state, writes the new one and then
 * refreshes. refreshBound reads the states back through getInfo, so a button shows what the file
 * holds, not what the caller asked for. Reads and updates go through init first, which tries to
 * reopen a closed file.
 */
#include "info/RedPointInfo.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "foundation/JsonSafeGetUtil.h"
#include "info/MailRedPointCheck.h"
#include "info/PlayerInfo.h"

namespace {

constexpr const char* kTag = "RedPointInfo";

// The table has no unique key on type, so the lowest rowid decides if a type ever has several
// rows; the update below changes all of them alike.
constexpr const char* kSelectState = "select state from redPointList where type = ? order by rowid limit 1";
constexpr const char* kInsertState = "insert into redPointList values(?, ?)";
constexpr const char* kUpdateState = "update redPointList set state = ? where type = ?";

const LocalDatabase::Schema& schema() {
  static const LocalDatabase::Schema kSchema{
      1, {"create table if not exists redPointList (type INTEGER NOT NULL, state INTEGER NOT NULL)"}};
  return kSchema;
}

// Built afresh at each attempt to open, so after clear() the next access goes to the file of the
// player signed in by then.
std::string databasePath() {
  const PlayerInfo& player = *PlayerInfo::instance(true);
  return player.getOutSideDataPaths() + RedPointInfo::kFolder + "/" + std::to_string(player.getPlayerId()) + ".db";
}

bool contains(const std::vector<RedPointInfo::PointType>& types, RedPointInfo::PointType type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

RedPointInfo::RedPointInfo() { init(); }

RedPointInfo::~RedPointInfo() = default;

void RedPointInfo::init() {
  if (database_.isOpen()) return;
  // A failure closes the file and keeps the bindings: once the file opens
  // again, the buttons are still told about their dots.
  database_.open(databasePath(), schema());
}

// For a closed file `stored` stays true, so merely reading it is not reported as a lost write; a
// failed insert of a new type's row is.
int RedPointInfo::getInfo(PointType type) {
  bool stored = true;
  const int state = readState(type, stored);
  kept(stored);
  return state;
}

// A select that ends without a row and without a failure means a new type, which gets a closed row
// so that later updates have one to change.
int RedPointInfo::readState(PointType type, bool& stored) {
  init();
  stored = true;
  if (!database_.isOpen()) return -1;
  {
    LocalDatabase::Statement select = database_.statement(kSelectState);
    select.bind(type);
    if (select.step()) return select.int32At(0);
    if (select.failed()) return -1;
  }
  stored = database_.statement(kInsertState).bind(type).bind(kClosed).run();
  return kClosed;
}

// Opening a new type 7 makes readState insert (7, 0); the update then sets 1 and the buttons of 7
// are told. If that insert failed, the wanted state is inserted directly, because an update would
// match no row.
bool RedPointInfo::updateInfo(PointType type, PointState state) {
  bool rowStored = true;
  const int current = readState(type, rowStored);
  // Said once until the file reads again, however many writes are lost.
  if (current == -1 && !unreadableLogged_) {
    IV_LOGE(kTag, "dot %d: the notification dots cannot be read; state %d is not stored (nor any later one)", type,
            state);
  }
  unreadableLogged_ = current == -1;
  if (current == -1) return kept(false);
  // A new type whose closed row could not be written has no row to update.
  if (!rowStored) {
    if (!kept(database_.statement(kInsertState).bind(type).bind(state).run())) return false;
  } else if (state == current) {
    return true;
  } else if (!kept(database_.statement(kUpdateState).bind(state).bind(type).run())) {
    return false;
  }
  // Must follow the successful write, since the refresh reads the state from the file again.
  refreshLine(type);
  return true;
}

bool RedPointInfo::openRedPoint(PointType type) {
  const bool stored = updateInfo(type, kOpen);
  // Sent on each call for this type, even when the dot was already open or the write failed.
  if (type == kFriendListPoint) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kRefreshFriendListEvent);
  }
  return stored;
}

bool RedPointInfo::closeRedPoint(PointType type) { return updateInfo(type, kClosed); }

// With {"5": 1, "6": 0} dot 5 opens, dot 6 closes and the others are untouched, because an absent
// member is skipped before its value could read as 0.
void RedPointInfo::httpInfo(const rapidjson::Value& todo) {
  if (!todo.IsObject()) return;
  for (PointType type = 0; type <= kLastLoginReplyType; ++type) {
    const std::string name = std::to_string(type);
    if (jsonMember(todo, name.c_str()) == nullptr) continue;
    if (JsonSafeGetUtil<int>::get(todo, name.c_str()) != 0) {
      openRedPoint(type);
    } else {
      closeRedPoint(type);
    }
  }
}

void RedPointInfo::socketInfo(const rapidjson::Value& push) {
  const rapidjson::Value* typeMember = jsonMember(push, "Type");
  if (typeMember == nullptr || !typeMember->IsInt()) {
    IV_LOGW(kTag, "hall push without an integer \"Type\" ignored");
    return;
  }
  const PointType type = typeMember->GetInt();
  // The range is tested before the mail type, so a mail push carrying both bounds opens its dot
  // directly. Bounds 3 and 5 include ranks 3, 4 and 5; for other ranks the dot keeps its state. A
  // single bound counts as no range.
  if (jsonMember(push, "MinPhase") != nullptr && jsonMember(push, "MaxPhase") != nullptr) {
    const int lowest = JsonSafeGetUtil<int>::get(push, "MinPhase");
    const int highest = JsonSafeGetUtil<int>::get(push, "MaxPhase");
    const int rank = PlayerInfo::instance(true)->getMilitaryRank();
    const bool everyone = lowest == 0 && highest == 0;
    if (everyone || (rank >= lowest && rank <= highest)) openRedPoint(type);
    return;
  }
  if (type == kMailPoint) {
    MailRedPointCheck::current().checkMailRedPoint();
    return;
  }
  openRedPoint(type);
}

void RedPointInfo::addToControl(const engine::Object* button, RedPointLine line) {
  if (button == nullptr || line.types.empty() || !line.callback) return;
  // Replacing in place keeps one binding per button, which findBinding relies on, and keeps its
  // turn in the refresh order.
  if (Binding* bound = findBinding(button)) {
    bound->line = std::move(line);
    return;
  }
  bindings_.push_back({button, std::move(line)});
}

void RedPointInfo::removeControl(const engine::Object* button) {
  bindings_.erase(std::remove_if(bindings_.begin(), bindings_.end(),
                                 [button](const Binding& binding) { return binding.button == button; }),
                  bindings_.end());
}

void RedPointInfo::refreshLine(PointType type) {
  refreshBound([type](const std::vector<PointType>& types) { return contains(types, type); });
}

// A button bound to several of the changed types is still told only once; an empty list tells
// none.
void RedPointInfo::refreshLine(const std::vector<PointType>& changed) {
  refreshBound([&changed](const std::vector<PointType>& types) {
    return std::any_of(changed.begin(), changed.end(), [&types](PointType type) { return contains(types, type); });
  });
}

void RedPointInfo::refreshLine() {
  refreshBound([](const std::vector<PointType>&) { return true; });
}

void RedPointInfo::clear() {
  database_.close();
  bindings_.clear();
}

void RedPointInfo::refreshBound(const TypeFilter& matches) {
  // A callback may bind or unbind buttons (its own too): the buttons are
  // chosen first, and each is looked up again before it is told.
  std::vector<const engine::Object*> chosen;
  for (const Binding& binding : bindings_) {
    if (matches(binding.line.types)) chosen.push_back(binding.button);
  }
  for (const engine::Object* button : chosen) {
    Binding* binding = findBinding(button);
    if (binding == nullptr) continue;
    bool shown = false;
    for (const PointType type : binding->line.types) {
      // Only an open dot shows; a file that cannot be read (-1) shows none.
      if (getInfo(type) > kClosed) {
        shown = true;
        break;
      }
    }
    // Called through a copy, because a callback that rebinds or removes its own button would
    // otherwise destroy the function while it runs.
    const std::function<void(bool)> callback = binding->line.callback;
    callback(shown);
  }
}

RedPointInfo::Binding* RedPointInfo::findBinding(const engine::Object* button) {
  for (Binding& binding : bindings_) {
    if (binding.button == button) return &binding;
  }
  return nullptr;
}
