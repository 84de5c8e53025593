#pragma once
// Who answers each interface once the game is launched, as the installation
// logs it: the same for the desktop host's launch and the product library's.
namespace testsupport {

constexpr const char* kInstalledInterfaces =
    "SessionNotices by LoginSessionNotices, UpdateResLink by GameUpdateLink, ShellNotices by LoginShellNotices, "
    "UiSounds by SoundManagerUiSounds, BattleEffectSounds by BattleWidgetSounds, BattleCommandSocket by "
    "BattleSocketCommands, ErrorTips by QueuedErrorTips, RequestResender by ModelRequestResender, MailRedPointCheck "
    "by MailListRedPointCheck, PurchaseNotices by RechargePurchaseNotices, BattleScreens by BattleScreenSet, "
    "BattleGuides by CurrentGuideManage, ControllerLinks by GuideControllerLinks, HallSceneLinks by GuideHallLinks, "
    "LoginScreenLinks by RoleCreationLinks";

}  // namespace testsupport
