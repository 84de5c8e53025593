#pragma once
// How the notification dots hand a mail notice of the hall to the mail list:
// the list asks the game server for the unread count and opens or closes the
// mail dot from the reply. The mail list answers once installed
// (HallMailList::installAsMailRedPointCheck at start-up); until then the
// defaults ask nothing, which is the headless behaviour.
//
// Main thread only.
class MailRedPointCheck {
 public:
  virtual ~MailRedPointCheck() = default;

  // Fetches the unread count of the mail (not the messages) and sets its dot.
  virtual void checkMailRedPoint() {}

  // The installed check, or the defaults when none is installed.
  static MailRedPointCheck& current();
  // Installs `check` (not owned); null restores the defaults.
  static void install(MailRedPointCheck* check);
};
