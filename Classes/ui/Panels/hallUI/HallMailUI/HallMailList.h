#pragma once
// The mail list of the mail centre. So far only its check of the unread
// count: it asks the game server for the first page of a mail type and opens
// or closes that type's dot from the reply's unread count ("URC"), with no
// list on screen. The data store runs it for a hall notice of new mail.
//
// Main thread only.
#include <cstdint>
#include <string>

class HallMailList {
 public:
  enum MailType : int32_t {
    MailType_Mail = 0,
    MailType_Message = 1,
  };

  // Page and unread-check requests of each type.
  static constexpr const char* kMailPageRequest = "10801";
  static constexpr const char* kMessagePageRequest = "11801";

  // Sends the check of `type` ({"PG": 1, "PC": 20, "CK": 1}, the screen
  // covered while it is pending); the reply sets the dot.
  static void getRedPoint(MailType type);
  // The check's reply: with a "data" object, a positive "URC" opens the dot of
  // `type` (5 mail, 12 messages) and anything else closes it; a reply without
  // a "data" object changes nothing.
  static void onRedPointResponded(MailType type, const std::string& reply);

  // Answers the data store's mail notices (MailRedPointCheck) from now on.
  static void installAsMailRedPointCheck();
};
