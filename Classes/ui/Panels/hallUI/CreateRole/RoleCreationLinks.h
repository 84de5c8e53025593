#pragma once
// The hall screens' answers to the login screen (LoginScreenLinks): the role
// creation screen and the campaign opening. Installed once at start-up.
#include "login/LoginScreenLinks.h"

class RoleCreationLinks final : public LoginScreenLinks {
 public:
  static void install();

  BaseView* showCreateRole() override;
  BaseView* showCampaignStart(std::function<void()> complete) override;
};
