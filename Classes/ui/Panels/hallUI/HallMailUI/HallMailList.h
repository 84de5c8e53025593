#pragma once
// The mail list of a mail-centre tab: a paged, vertically scrolling table of
// mail rows from the game server, unread rows first, that keeps the unread
// count behind the tab's dot (5 mail, 12 messages). Pages of 20 are asked for
// when a reused cell shows the last row and the last page was full; rows that
// come again are merged by their id. Touching a row opens the reading window.
//
// The same class holds the unread check the data store runs for a hall
// notice of new mail: it asks for the first page and opens or closes the dot
// from the reply's unread count ("URC"), with no list on screen.
//
// Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "Common/component/CommonTableView.h"
#include "foundation/TextBound.h"
#include "info/RedPointInfo.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailCell.h"

namespace engine {
class CustomEvent;
class EventListenerCustom;
}  // namespace engine

class HallMailList : public CommonTableView {
 public:
  enum MailType : int32_t {
    MailType_Mail = 0,
    MailType_Message = 1,
  };

  // The requests and the dot of one type; the two families do not number
  // their requests in the same order.
  struct Requests {
    const char* page;
    const char* read;
    const char* take;
    const char* remove;
    const char* removeAll;
    const char* takeAll;
    RedPointInfo::PointType dot;
  };
  static const Requests& requestsOf(MailType type);

  // Page and unread-check requests of each type.
  static constexpr const char* kMailPageRequest = "10801";
  static constexpr const char* kMessagePageRequest = "11801";
  // Rows changed or went ("type", "mid", "st" and the family "mailType" as
  // decimal texts; none after a page). The two families number their rows
  // apart, so a tab applies only its own family's changes.
  static constexpr const char* kMailEvent = "event_mail";
  static constexpr const char* kMailEventFamilyKey = "mailType";
  // A row was read for the first time; the payload is the row's MailType,
  // and only the list of that family counts it.
  static constexpr const char* kReadMailEvent = "event_read_stmail";
  static constexpr int kPageSize = 20;
  // The server's mail titles and texts (a mail's body, a message's
  // parameters) are cut to this before they are shown.
  static constexpr TextBound kTitleBound{"mail title", 0, TextBound::kUnspecifiedBytes};
  static constexpr TextBound kTextBound{"mail text", 0, TextBound::kUnspecifiedBytes};
  // Tag of a row's cell in its table cell.
  static constexpr int kCellTag = 99999;
  // The payload of kMailEvent.
  using MailEvent = std::map<std::string, std::string>;

  // What a page reply carried.
  struct PageReply {
    bool hasData = false;    // "data" was an object
    bool hasUnread = false;  // "URC" was there
    int32_t unread = 0;
    std::vector<HallMailCell::HallMailCellInfo> rows;
  };

  static HallMailList* create();
  bool init() override;

  // Page 1, pages of 20, no rows (the table keeps counting its old cells
  // until the next page reply refills it).
  void reset();
  // Asks for page `m_page` of `type`.
  void getData(MailType type);
  // Asks for the next page when the last one was full.
  void onNextPage();
  // The reply of a page request: rows merged by id and sorted, the unread
  // count kept (a count of 0 closes the dot), the table refilled, and
  // "event_mail" without payload.
  void onPageReplied(const std::string& reply);
  // Refills the table from the rows keeping the rows on screen in place.
  void assignmentList();
  // Overwrites the first row with the same id and returns true, else false.
  bool isItemByMid(const HallMailCell::HallMailCellInfo& info);
  // Sets the state of the row with that id (3 also clears its marker), then sorts.
  void udateItemByMid(int32_t mid, int16_t state);
  // Removes the row with that id keeping the others' order, then sorts.
  void removeItemByMid(int32_t mid);
  // One row of this list's family was read: the unread count goes down and
  // closes the dot at 0. A read of the other family, or of none, counts nothing.
  void readSTMail(engine::CustomEvent* event);
  size_t getListDataNum() const { return m_mailList.size(); }
  virtual int32_t getUnReadMailNum() const { return m_unreadNum; }
  const std::vector<HallMailCell::HallMailCellInfo>& getRows() const { return m_mailList; }
  int32_t getPage() const { return m_page; }
  MailType getMailType() const { return m_mailType; }

  // Unread first, then read, then taken; the newest id first within a state.
  static bool stdSort(const HallMailCell::HallMailCellInfo& a, const HallMailCell::HallMailCellInfo& b);
  // The text of a message row: "MessageCenterUI_messageType<MT>" with the "P" parameters.
  static std::string getMessageContent(const rapidjson::Value& row);
  // The parameters of a "P" (or mail "CT") array, one per member in order:
  // kind 1 a text (escaped for the rich text), 2 an award list, 3 an alliance
  // job, 4 a season, 5 a military rank, 6 a room type; any other kind an
  // empty parameter. Kinds 3 to 6 are read from integers or decimal texts.
  static std::vector<std::string> messageParameters(const rapidjson::Value& params);
  // A page reply ("10801"/"11801"); rows of messages carry awards and text.
  static PageReply readPage(const std::string& reply, MailType type);

  // The unread check of `type` ({"PG": 1, "PC": 20, "CK": 1}, the screen
  // covered while it is pending); the reply sets the dot.
  static void getRedPoint(MailType type);
  // The check's reply: with a "data" object, a positive "URC" opens the dot of
  // `type` (5 mail, 12 messages) and anything else closes it; a reply without
  // a "data" object changes nothing.
  static void onRedPointResponded(MailType type, const std::string& reply);
  // Answers the data store's mail notices (MailRedPointCheck) from now on.
  static void installAsMailRedPointCheck();

  // --- The table's hooks ---
  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);

  HallMailList() = default;
  ~HallMailList() override;


 private:
  void sortRows();

  std::vector<HallMailCell::HallMailCellInfo> m_mailList;
  int32_t m_page = 1;
  int32_t m_pageSize = kPageSize;
  int32_t m_lastPageNum = 0;
  MailType m_mailType = MailType_Mail;
  int32_t m_unreadNum = 0;
  engine::EventListenerCustom* readListener_ = nullptr;
};
