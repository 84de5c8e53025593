#pragma once
// What the login screen asks of the screens above the account flow: the role
// creation screen, which a login without a role opens, and the campaign
// opening, which plays after a role has been created. The role creation
// screen is made unpushed (the login screen pushes it); the opening is pushed
// before it is given its complete function, which an opening that cannot
// play runs at once. The hall screens install their
// answers at start-up (RoleCreationLinks::install); until then the defaults
// make nothing.
//
// Main thread only.
#include <functional>

class BaseView;

class LoginScreenLinks {
 public:
  // Announced by the role creation screen when a role has been created.
  static constexpr const char* kCreateRoleCompleteEvent = "event_create_rolo_complete";

  virtual ~LoginScreenLinks() = default;

  // The role creation screen (view 16); null when there is none.
  virtual BaseView* showCreateRole() { return nullptr; }
  // Pushes the campaign opening (view 78) with (hide below, no darkening,
  // slide, update the mask, back key closes), calling `complete` when it
  // ends; null when there is none.
  virtual BaseView* showCampaignStart(std::function<void()> /*complete*/) { return nullptr; }

  // The installed answers, or the defaults when none are installed.
  static LoginScreenLinks& current();
  // Installs `links` (not owned); null restores the defaults.
  static void install(LoginScreenLinks* links);
};
