#!/usr/bin/env bash
# The scripted hall tour: `ironvale run --game-server URL --tour` against the
# hallservers tool starts the game up to the hall, then plays the legs of the
# hall screens with injected taps and back keys. Every leg's lines are
# printed in order, and the run warns nothing.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
cmake --build "$build" --target ironvale_host hallservers -j 8 > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

output=$(HALLSERVERS_LOG="$work/servers.out" scripts/run-hall.sh "$build" --seconds 180 --launch-mode 1 --writable "$work/run" --tour 2> "$work/run.err")
expected=(
  # The settings window from the information bar's settings button: the music
  # slider to 35, a do-not-disturb switch turned on, each tab, and back.
  'HallMainUI(4) press m_pSettingBtn → GameSettingUI(34)'
  'GameSettingUI(34) slide the music to 35 → GameSettingUI(34)'
  'GameSettingUI(34) press the do-not-disturb tab → GameSettingUI(34)'
  'GameSettingUI(34) turn switch 2 on → GameSettingUI(34)'
  'GameSettingUI(34) press the account tab → GameSettingUI(34)'
  'GameSettingUI(34) press the sound tab → GameSettingUI(34)'
  'GameSettingUI(34) press m_rtnButton → HallMainUI(4)'
  # The hall main view: each bottom button opens its screen and the back key returns.
  'HallMainUI(4) press guide_hall_soldierUI_btn → SoldierUI(5)'
  'SoldierUI(5) back → HallMainUI(4)'
  'HallMainUI(4) press hallBottomButton1 → HallBackPackUI(48)'
  'HallBackPackUI(48) back → HallMainUI(4)'
  'HallMainUI(4) press hallBottomButton2 → HallSocialContactUI(62)'
  'HallSocialContactUI(62) back → HallMainUI(4)'
  'HallMainUI(4) press hallBottomButton3 → HallMallUI(57)'
  'HallMallUI(57) back → HallMainUI(4)'
  # The battle tab: the single-player menu and its return, the multiplayer menu.
  'HallMainUI(4) press m_featuresButtonNode0 → HallSelectBattleUI(72)'
  'HallSelectBattleUI(72) press m_rtnButton → HallMainUI(4)'
  'HallMainUI(4) press m_featuresButtonNode1 → HallSelectBattleUI(72)'
  # The quick match: the float and its cancel, then the search waited out, the ready check and a ready.
  'HallSelectBattleUI(72) press m_buttonsNode/#101 → HallSelectBattleUI(72); the servers see hall 10301 {101}; MatchingFloatingWindowUI shown; MatchingFloatingWindowUI/#2 shows "00:01"'
  'HallSelectBattleUI(72) press MatchingFloatingWindowUI/#4 → HallSelectBattleUI(72); the servers see match 30331; MatchingFloatingWindowUI gone'
  'HallSelectBattleUI(72) press m_buttonsNode/#101 → HallSelectBattleUI(72); the servers see hall 10301 {101}; MatchingFloatingWindowUI shown'
  'HallSelectBattleUI(72) waits → PrepareUI(12); MatchingFloatingWindowUI gone'
  'PrepareUI(12) press m_readyBtn → PrepareUI(12); the servers see match 30407; 2 × m_readyEffect shown'
  'PrepareUI(12) back → HallSelectBattleUI(72)'
  'HallSelectBattleUI(72) press m_rtnButton → HallMainUI(4)'
  # The custom rooms: the list from the multiplayer menu shows the server's three rooms.
  'HallMainUI(4) press m_featuresButtonNode1 → HallSelectBattleUI(72)'
  'HallSelectBattleUI(72) press m_buttonsNode/#103 → HallBattleRoomsUI(38); the servers see match 30317; 3 × m_roomName shown; m_roomName shows "Ann'"'"'s room"'
  # A room created from the list with the server's player Q in it and a robot
  # added; back to the hall keeps it behind the floating indicator, whose tap
  # brings it back; a second robot evens the sides, and the owner's start
  # opens the unit selection, whose confirm starts the room's battle.
  'HallBattleRoomsUI(38) press m_createBtn → HallBattleCreateRoomsUI(39)'
  'HallBattleCreateRoomsUI(39) press m_createBtn → HallBattleRoomInformationUI(41); the servers see match 30325; 2 × m_pName shown; m_pName shows "desktop"'
  'HallBattleRoomInformationUI(41) press m_addRobotBtn → HallBattleRoomInformationUI(41); the servers see match 30327; m_robotNameListNode shown'
  'HallBattleRoomInformationUI(41) press m_rtnButton → HallMainUI(4); #123456 shown'
  'HallMainUI(4) press #123456 → HallBattleRoomInformationUI(41); the servers see match 30301; m_robotNameListNode shown'
  'HallBattleRoomInformationUI(41) press m_addRobotBtn → HallBattleRoomInformationUI(41); the servers see match 30327; 2 × m_robotNameListNode shown'
  'HallBattleRoomInformationUI(41) press m_pStartBtn → SoldiersGroupUI(13); the servers see match 30315; guide_hall_confirm shown'
  'SoldiersGroupUI(13) press guide_hall_confirm → the battle; the servers see match 30405'
  'the battle waits → the battle; m_pBtnClose shown'
  'the battle press m_pBtnClose → HallMainUI(4)'
  # The mall: the gold tab's first offer bought, its sound and the new gold in the top bar.
  'HallMainUI(4) press hallBottomButton3 → HallMallUI(57)'
  'HallMallUI(57) press menu_tab/#3 → HallMallUI(57)'
  'HallMallUI(57) press m_listNode/[0]/#1 → CommonMessageBoxUI(63)'
  'CommonMessageBoxUI(63) press m_okBtn → HallMallUI(57); the servers see game 10903 {"LV":1}; "buySuccess" plays; m_pGoldLabel shows "1030"'
  'HallMallUI(57) back → HallMainUI(4)'
  # The grow-up window: the achievements tab, one claim and its award box; the
  # daily tab, a task's claim and its box, the activity risen; the return.
  'HallMainUI(4) press m_shortcutBtn0 → HallGrowUpUI(27)'
  'HallGrowUpUI(27) press growUpTab2 → HallGrowUpUI(27)'
  'HallGrowUpUI(27) press m_headToButton → MessageBox(64)'
  'MessageBox(64) back → HallGrowUpUI(27)'
  'HallGrowUpUI(27) press growUpTab1 → HallGrowUpUI(27); the servers see game 11001; dailyTaskTable/[0]/m_headToButton shown'
  'HallGrowUpUI(27) press dailyTaskTable/[0]/m_headToButton → MessageBox(64); the servers see game 11002 {"DailyId":3}'
  'MessageBox(64) back → HallGrowUpUI(27); m_activityText shows "60"'
  'HallGrowUpUI(27) press m_rtnButton → HallMainUI(4)'
  # The events window: the first event's ready reward received, its award box, the return.
  'HallMainUI(4) press m_shortcutBtn2 → HallEventUI(52)'
  'HallEventUI(52) press m_pPrizeNode/m_pGetBtn → MessageBox(64); the servers see game 11203 {"ID":7}'
  'MessageBox(64) back → HallEventUI(52)'
  'HallEventUI(52) press m_rtnButton → HallMainUI(4)'
  # The leaderboards: the first page of players, the list drawn to its end for
  # the second page, a player's card, the return.
  'HallMainUI(4) press m_shortcutBtn1 → LeaderboardUI(49); the servers see msg 2101 {"PG":1,"PC":10}; leaderboardTable/[0] shown'
  'LeaderboardUI(49) draw the list to its end → LeaderboardUI(49); the servers see msg 2101 {"PG":2,"PC":10}'
  'LeaderboardUI(49) press leaderboardTable/[9]/m_nickNameLabel → PlayerCardUIMenu(26)'
  'PlayerCardUIMenu(26) back → LeaderboardUI(49)'
  'LeaderboardUI(49) press m_rtnButton → HallMainUI(4)'
  # The competition videos: the live battles, a watch the server refuses, the recorded page, the return.
  'HallMainUI(4) press m_shortcutBtn4 → CompetitionVideoUI(87); the servers see game 40107 {"P":0,"PC":10}; competitionVideoList/[0]/competitionWatch0 shown'
  'CompetitionVideoUI(87) press competitionVideoList/[0]/competitionWatch0 → CompetitionVideoUI(87); the servers see game 40109 {"SId":1}'
  'CompetitionVideoUI(87) press menu_tab/#1 → CompetitionVideoUI(87); the servers see game 40108 {"P":0,"PC":10,"T":3,"Z":1}'
  'CompetitionVideoUI(87) press m_rtnButton → HallMainUI(4)'
  # A live competition battle watched: the servers answer the list's second
  # request with its second page, and the watch with the battle's server;
  # the spectator scene plays it to its result, whose button returns to the hall.
  'HallMainUI(4) press m_shortcutBtn4 → CompetitionVideoUI(87); competitionVideoList/[0]/competitionWatch0 shown'
  'CompetitionVideoUI(87) press competitionVideoList/[0]/competitionWatch0 → the battle; the servers see game 40109 {"SId":11}'
  'the battle waits → the battle; m_pBtnClose shown'
  'the battle press m_pBtnClose → HallMainUI(4)'
  # The recorded page's battle (the one just watched): its recording
  # downloaded and replayed to its end, where the stored result is asked for.
  'HallMainUI(4) press m_shortcutBtn4 → CompetitionVideoUI(87); competitionVideoList/[0]/competitionWatch0 shown'
  'CompetitionVideoUI(87) press menu_tab/#1 → CompetitionVideoUI(87); the servers see game 40108 {"P":0,"PC":10,"T":3,"Z":1}; competitionVideoList/[0]/competitionWatch0 shown'
  'CompetitionVideoUI(87) press competitionVideoList/[0]/competitionWatch0 → the battle; the servers see game 10303 {"I":0,"ID":0,"RID":0}; m_pBtnClose shown'
  'the battle press m_pBtnClose → HallMainUI(4)'
  # The unit selection: a second quick match's ready check, the selection of
  # the own side, the Tesla trooper swapped in on the exchange page (the
  # server's echo swaps the group), the confirm and the battle it starts,
  # played to its result and back to the hall.
  'HallMainUI(4) press m_featuresButtonNode1 → HallSelectBattleUI(72)'
  'HallSelectBattleUI(72) press m_buttonsNode/#101 → HallSelectBattleUI(72); the servers see hall 10301 {101}; MatchingFloatingWindowUI shown'
  'HallSelectBattleUI(72) waits → PrepareUI(12); MatchingFloatingWindowUI gone'
  'PrepareUI(12) press m_readyBtn → SoldiersGroupUI(13); the servers see match 30407; guide_hall_confirm shown; m_pPlayerListNode/m_pName shows "desktop"'
  'SoldiersGroupUI(13) press m_pBtnAdjustment → SoldiersGroupUI(13); m_pExchangEconfirm shown'
  'SoldiersGroupUI(13) swap the Tesla trooper in for the rifleman → SoldiersGroupUI(13); the servers see match 30402'
  'SoldiersGroupUI(13) press m_pExchangEconfirm → SoldiersGroupUI(13); m_pExchangEconfirm gone'
  'SoldiersGroupUI(13) press guide_hall_confirm → the battle; the servers see match 30405'
  'the battle waits → the battle; m_pBtnClose shown'
  'the battle press m_pBtnClose → HallMainUI(4)'
  # The training camp: two unit types and six of each, the training battle
  # and its result, again to the setup and back, and the exit to the hall.
  'HallMainUI(4) press m_featuresButtonNode0 → HallSelectBattleUI(72)'
  'HallSelectBattleUI(72) press selectBattleButton3 → HallTrainingCampUI(73)'
  'HallTrainingCampUI(73) press m_playerSelecteBtn → TabTip(50)'
  'TabTip(50) pick the first unit → HallTrainingCampUI(73)'
  'HallTrainingCampUI(73) press m_targetSelecteBtn → TabTip(50)'
  'TabTip(50) pick the second unit → HallTrainingCampUI(73)'
  'HallTrainingCampUI(73) add 6 own units → HallTrainingCampUI(73)'
  'HallTrainingCampUI(73) add 6 enemy units → HallTrainingCampUI(73)'
  'HallTrainingCampUI(73) press m_startBtn → the battle; the servers see game 10306 {"UT":21001,"EUT":21002,"UN":6,"EUN":6}'
  'the battle waits → TrainingCampBattleResultUI(73); m_againBtn shown'
  'TrainingCampBattleResultUI(73) press m_againBtn → HallTrainingCampUI(73); m_playerSelecteBtn shown'
  'HallTrainingCampUI(73) press m_returnBtn → TrainingCampBattleResultUI(73); m_playerSelecteBtn gone'
  'TrainingCampBattleResultUI(73) press m_exitBtn → HallMainUI(4)'
  # The mail centre: the mail tab, the first mail read, its attachment taken
  # with the toast, the reading window closed, the return.
  'HallMainUI(4) press m_pMailBtn → HallInfoUI(29)'
  'HallInfoUI(29) press mailCentreTab1 → HallInfoUI(29); the servers see game 10801 {"PG":1,"PC":20,"CK":0}; mailList/[0] shown'
  'HallInfoUI(29) press mailList/[0] → HallMailInfoUI(30); the servers see game 10802 {"MID":3}'
  'HallMailInfoUI(30) press m_pDeleteBtn → HallMailInfoUI(30); the servers see game 10803 {"MID":3}; tipLabel shows "领取成功"'
  'HallMailInfoUI(30) back → HallInfoUI(29)'
  'HallInfoUI(29) press m_rtnButton → HallMainUI(4)'
  # The chat window: the world room's line from the server, a line typed and
  # sent, its echo as the player's own row, the return.
  'HallMainUI(4) press m_chatBtn → HallChatMainUI(53); m_pListNode/[1]/chatOthersName shown; m_pListNode/[1]/chatOthersName shows "Ann"'
  'HallChatMainUI(53) type "hi" and send → HallChatMainUI(53); the servers see hall 10201 {hi}; m_pListNode/[2]/chatOwnName shown; m_pListNode/[2]/chatOwnName shows "desktop"'
  'HallChatMainUI(53) press m_rtnButton → HallMainUI(4)'
  # The friends page: the server's list, its first entry an application, accepted: a friend now.
  'HallMainUI(4) press hallBottomButton2 → HallSocialContactUI(62); the servers see msg 1501 {"Sort":1,"PG":1,"PC":20}; m_listNode/[0]/m_okBtn shown; m_listNode/[0]/m_pUserName shows "Ann"'
  'HallSocialContactUI(62) press m_listNode/[0]/m_okBtn → HallSocialContactUI(62); the servers see msg 1503 {"AID":31}; m_listNode/[0]/m_pCentNode shown; m_listNode/[0]/m_okBtn gone'
  # The friend Iron's card from the head's quick menu; its chat button opens
  # the chat window on a conversation with Iron.
  'HallSocialContactUI(62) press m_listNode/[1]/m_pHeadSp → HallSocialContactUI(62); FloatMenu/#0 shown'
  'HallSocialContactUI(62) press FloatMenu/#0 → PlayerCardUIMenu(26); the servers see msg 1702 {"PID":7000000004,"SID":1}; playercard_card_btn_chat shown; name_label shows "Desktop friend"'
  'PlayerCardUIMenu(26) press playercard_card_btn_chat → HallChatMainUI(53)'
  'HallChatMainUI(53) back → HallMainUI(4)'
  # The unit screens: the vehicles, the flak tank's details, its assembly, its
  # refit (a row refitted, the plain look stored on leaving), its story, its
  # technology tree with its lab's group and the training camp for it, back to the hall.
  'HallMainUI(4) press guide_hall_soldierUI_btn → SoldierUI(5); the servers see game 10401 {}; guide_soldierUI_multi_vehicle_btn shown'
  'SoldierUI(5) press m_pBtnSoldier2 → SoldierUI(5)'
  'SoldierUI(5) press guide_soldierUI_multi_vehicle_btn → SoldierInfoUI(7)'
  'SoldierInfoUI(7) press m_pButton → SoldierAssembleUI(8); the servers see game 20001 {"I":22002}'
  'SoldierAssembleUI(8) press m_pBtnAssemble → SoldierInfoUI(7); the servers see game 20002 {"I":22002}; "soldierBuild" plays'
  'SoldierInfoUI(7) press m_pButton → SoldierModifiedUI(9); the servers see game 10603 {"PId":7000000001,"IId":[]}; m_pModifiedItem0/m_pBtnModified shown'
  'SoldierModifiedUI(9) press m_pModifiedItem0/m_pBtnModified → SoldierModifiedUI(9); the servers see game 10405 {"UT":22002,"AI":1,"SK":1}'
  'SoldierModifiedUI(9) press m_pSkinNode/[0] → SoldierModifiedUI(9)'
  'SoldierModifiedUI(9) press m_pBtnReturn → SoldierInfoUI(7); the servers see game 10406 {"UT":22002,"SK":0}'
  'SoldierInfoUI(7) press m_pStoryBtn → SoldierStoryUI(82)'
  'SoldierStoryUI(82) back → SoldierInfoUI(7)'
  'SoldierInfoUI(7) press m_pTechTreeBtn → TechnologyTreeUI(10); m_pArrow1 shown'
  'TechnologyTreeUI(10) press m_pBtnReturn → SoldierInfoUI(7)'
  'SoldierInfoUI(7) press m_pVedioBtn → HallTrainingCampUI(73); m_selectedUnitLogo shown'
  'HallTrainingCampUI(73) press m_returnBtn → SoldierInfoUI(7)'
  'SoldierInfoUI(7) press m_pBtnReturn → SoldierUI(5)'
  'SoldierUI(5) back → HallMainUI(4)'
  # The technology window: the bomb researched, its count-down asking again,
  # the research sped up and the bomb owned.
  'HallMainUI(4) press m_shortcutBtn3 → TechnologyUI(51); the servers see game 10501 {}; m_pButton shown'
  'TechnologyUI(51) press m_pButton → TechnologyUI(51); the servers see game 10502 {"SI":1001}; m_pSpeedView shown'
  'TechnologyUI(51) waits → TechnologyUI(51); the servers see game 10501 {}'
  'TechnologyUI(51) press m_pButton → TechnologyUI(51); the servers see game 10503 {"SI":1001}'
  'TechnologyUI(51) waits → TechnologyUI(51); m_pDuration shows "600"'
  'TechnologyUI(51) back → HallMainUI(4)'
  # The battle history: the own card, its records tab, a row's stored result,
  # the list drawn to its end for the records before the last row's, and back.
  'HallMainUI(4) press head_hitarea → PlayerCardUIMenu(26); the servers see msg 1702 {"PID":7000000001,"SID":1}'
  'PlayerCardUIMenu(26) press menu_tab/#2 → PlayerCardUIMenu(26); the servers see game 10301 {"PID":0,"SID":0,"E":0,"T":0}; battleRecordList/[0]/m_pDetailedBtn shown'
  'PlayerCardUIMenu(26) press battleRecordList/[0]/m_pDetailedBtn → BattleResultUI(19); the servers see game 10303 {"I":5000000001,"ID":7000000001}; guide_battleResult_colose shown'
  'BattleResultUI(19) press guide_battleResult_colose → PlayerCardUIMenu(26)'
  'PlayerCardUIMenu(26) draw the records to their end → PlayerCardUIMenu(26); the servers see game 10301 {"PID":0,"SID":0,"E":1767157200,"T":0}'
  'PlayerCardUIMenu(26) back → HallMainUI(4)'
  # The backpack: its luck draws, the materials tab and one drawing sold.
  'HallMainUI(4) press hallBottomButton1 → HallBackPackUI(48); box_btn0 shown'
  'HallBackPackUI(48) press menu_tab/#2 → HallBackPackUI(48); the servers see game 10601 {"IT":2,"PG":1,"PC":20}; have_num_label shows "3"'
  'HallBackPackUI(48) press buy_btn → SellItemUI(43)'
  'SellItemUI(43) press m_sellBtn → HallBackPackUI(48); the servers see game 10604 {"IID":40001,"SN":1}; have_num_label shows "2"'
  'HallBackPackUI(48) back → HallMainUI(4)'
  # The hall server's pushes: crystals and gold added, a new military rank,
  # and Ann's invitation accepted into her room, which is left.
  'HallMainUI(4) has the hall server add 25 crystals and 500 gold (push 10) → HallMainUI(4); m_pGoldLabel shows "1530"'
  'HallMainUI(4) has the hall server give the military rank 2003 (push 7) → HallMainUI(4); m_pMedalLabel shows "上等兵"'
  'HallMainUI(4) has the hall server bring Ann'"'"'s invitation (push 3) → HallInvateBattleUI(24); m_pNameLabel shows "Ann"'
  'HallInvateBattleUI(24) press m_okBtn → HallBattleRoomInformationUI(41); the servers see hall 10303; 2 × m_pName shown; m_pName shows "Ann"'
  'HallBattleRoomInformationUI(41) press m_pExitBtn → HallMainUI(4); the servers see match 30321'
  # The alliance tab of a player in none: the alliances offered, the first
  # one's application granted at once and the member page in the join page's place.
  'HallMainUI(4) press hallBottomButton2 → HallSocialContactUI(62)'
  'HallSocialContactUI(62) press menu_tab/#1 → HallSocialContactUI(62); the servers see msg 1102 {}; m_pListNode/[0]/m_pApplyBtn shown; m_pListNode/[0]/m_pName shows "Iron"'
  'HallSocialContactUI(62) press m_pListNode/[0]/m_pApplyBtn → HallSocialContactUI(62); the servers see msg 1201 {"CID":5}; m_pSettingBtn shown; m_pSearchBtn gone'
  # The member page of the alliance's leader: its ready box opened, the rewards
  # revealed; the member Vale given job 3, which her row shows.
  'HallSocialContactUI(62) press m_pBoxBtn → LuckDrawOpenAniUI(46); the servers see msg 1402 {}; m_pItemListNode shown'
  'LuckDrawOpenAniUI(46) press m_pBgBtn → HallSocialContactUI(62)'
  'HallSocialContactUI(62) press m_pListNode/[1]/m_pName → HallSocialContactUI(62); FloatMenu/#4 shown'
  'HallSocialContactUI(62) press FloatMenu/#4 → BattleUnionEmpowerUI(37); m_nickNameLabel shows "Vale"'
  'BattleUnionEmpowerUI(37) choose job 3 → BattleUnionEmpowerUI(37)'
  'BattleUnionEmpowerUI(37) press m_confirmButton → HallSocialContactUI(62); the servers see msg 1205 {"PID":"7000000005","CJ":3}; m_pListNode/[1]/m_JobTitle shows "指挥官"'
  'HallSocialContactUI(62) back → HallMainUI(4)'
  # The exchanges of the chat window's alliance tab: Vale's open request
  # agreed to, its end broadcast on the alliance socket taking its row away;
  # then the Mind Controller's drawing wanted, the Tesla Trooper's drawing
  # offered, the request sent, and the socket's broadcast showing its row.
  'HallMainUI(4) press m_chatBtn → HallChatMainUI(53)'
  'HallChatMainUI(53) press the alliance tab → HallChatMainUI(53); m_pExchangeBtn shown; m_exchange_playName shows "Vale发起的兑换"'
  'HallChatMainUI(53) press m_pExchangeBtn → BattleUnionExChangeUI(52); the servers see game 10601 {"IT":2,"PG":1,"PC":20}'
  'BattleUnionExChangeUI(52) press m_sendBtn → HallChatMainUI(53); the servers see msg 1902 {"TID":"1"}; m_pExchangeBtn gone'
  'HallChatMainUI(53) press m_changBtn → BattleUnionExChangeUI(52); the servers see game 10601 {"IT":2,"PG":1,"PC":20}'
  'BattleUnionExChangeUI(52) press m_node1_item_btn → TabTip(50)'
  'TabTip(50) choose the Mind Controller → TabTip(50)'
  'TabTip(50) choose its drawing → BattleUnionExChangeUI(52)'
  'BattleUnionExChangeUI(52) press m_node2_item2_btn → TabTip(50)'
  'TabTip(50) choose the Tesla Trooper drawing → BattleUnionExChangeUI(52)'
  'BattleUnionExChangeUI(52) press m_sendBtn → HallChatMainUI(53); the servers see msg 1901 {"APIID":40001,"ACIID":40004}; m_pExchangeBtn shown; m_exchange_playName shows "我发起的兑换"'
  'HallChatMainUI(53) press m_rtnButton → HallMainUI(4)'
  # The battle against robots: the robot screen with the player's seat, the
  # six-seat map chosen, a robot added and raised to level 3, the start into
  # the selection and the battle; the hall's login after it answered with the
  # personal ranked screen, whose team button opens the lobby: Ann joins, the
  # start shows the float, its cancel leaves the lobby with start enabled
  # again on the same match link, whose second start the servers see, and
  # after its cancel leaving asks first.
  'HallMainUI(4) press m_featuresButtonNode0 → HallSelectBattleUI(72)'
  'HallSelectBattleUI(72) press selectBattleButton2 → HallSingleBattleUI(67); the servers see hall 10302 {41}; m_pName shows "desktop"'
  'HallSingleBattleUI(67) press m_mapDrop/clickButton → TabTip(50)'
  'TabTip(50) press [1] → HallSingleBattleUI(67); the servers see game 11601 {"MapId":3}; m_addRobotBtn shown'
  'HallSingleBattleUI(67) press m_addRobotBtn → HallSingleBattleUI(67); m_robotNameListNode shown'
  'HallSingleBattleUI(67) press m_robotNameListNode/#999 → HallSingleBattleUI(67)'
  'HallSingleBattleUI(67) pick the robot'"'"'s level 3 → HallSingleBattleUI(67); m_robotNameListNode/#999/#2 shows "困难电脑"'
  'HallSingleBattleUI(67) press m_pStartBtn → SoldiersGroupUI(13); the servers see match 30332; guide_hall_confirm shown'
  'SoldiersGroupUI(13) press guide_hall_confirm → the battle; the servers see match 30405'
  'the battle waits → the battle; m_pBtnClose shown'
  'the battle has the match server answer the next login with state 3 → the battle'
  'the battle press m_pBtnClose → PersonalMatchUI(42); the servers see match 30301'
  'PersonalMatchUI(42) press m_teamBtn → TeamMatchUI(47); the servers see hall 10302 {301}; m_pPlayerItem0/#11 shows "desktop"'
  'TeamMatchUI(47) waits → TeamMatchUI(47); m_pPlayerItem1/#11 shows "Ann"'
  'TeamMatchUI(47) press m_startBtn → TeamMatchUI(47); the servers see match 30306; MatchingFloatingWindowUI shown'
  'TeamMatchUI(47) press MatchingFloatingWindowUI/#4 → TeamMatchUI(47); the servers see match 30331; MatchingFloatingWindowUI gone'
  'TeamMatchUI(47) waits → TeamMatchUI(47)'
  'TeamMatchUI(47) press m_startBtn → TeamMatchUI(47); the servers see match 30306; MatchingFloatingWindowUI shown'
  'TeamMatchUI(47) press MatchingFloatingWindowUI/#4 → TeamMatchUI(47); the servers see match 30331; MatchingFloatingWindowUI gone'
  'TeamMatchUI(47) waits → TeamMatchUI(47)'
  'TeamMatchUI(47) press m_rtnButton → CommonMessageBoxUI(1)'
  'CommonMessageBoxUI(1) press m_okBtn → HallMainUI(4)'
  # The competition hub from the battle tab: the competition room seats the
  # player, the server's player Vale joins, the start floats the matching
  # window and its cancel enables the start again; the race course on the
  # current zone, the next zone's recorded battle opened from its playback
  # link on the video screen's recorded list, back, the rules; the team's
  # leave box; the hub opened again asks the qualified player for contact
  # details, which are sent (the servers' journal masks their values).
  'HallMainUI(4) press m_featuresButtonNode2 → CompetitionMatchUI(85); the servers see hall 10302 {410}; m_startBtn shown; m_pPlayerItem0/#11 shows "desktop"'
  'CompetitionMatchUI(85) waits → CompetitionMatchUI(85); m_pPlayerItem1/#11 shown; m_pPlayerItem1/#11 shows "Vale"'
  'CompetitionMatchUI(85) press m_startBtn → CompetitionMatchUI(85); the servers see match 30306; MatchingFloatingWindowUI shown'
  'CompetitionMatchUI(85) press MatchingFloatingWindowUI/#4 → CompetitionMatchUI(85); the servers see match 30331; MatchingFloatingWindowUI gone'
  'CompetitionMatchUI(85) find the start enabled again → CompetitionMatchUI(85)'
  'CompetitionMatchUI(85) press the race course'"'"'s link → CompetitionRaceCourseUI(86); the servers see game 40103 {"ZId":0}; m_raceDescription shows "第1赛区"'
  'CompetitionRaceCourseUI(86) press m_nextBtn → CompetitionRaceCourseUI(86); the servers see game 40103 {"ZId":2}; m_raceDescription shows "第2赛区"'
  'CompetitionRaceCourseUI(86) press the first row'"'"'s playback link → CompetitionVideoUI(87); the servers see game 40108 {"P":0,"PC":10,"T":3,"SId":21}; competitionVideoList/[0]/competitionWatch0 shown'
  'CompetitionVideoUI(87) press m_rtnButton → CompetitionRaceCourseUI(86)'
  'CompetitionRaceCourseUI(86) press m_rtnButton → CompetitionMatchUI(85)'
  'CompetitionMatchUI(85) press m_rulesBtn → RulesOfCompetitionUI(88)'
  'RulesOfCompetitionUI(88) back → CompetitionMatchUI(85)'
  'CompetitionMatchUI(85) press m_rtnButton → CommonMessageBoxUI(1); m_contentLabel shows "离开后将退出锦标赛队伍，确定离开吗？"'
  'CommonMessageBoxUI(1) press m_okBtn → HallMainUI(4)'
  'HallMainUI(4) press m_featuresButtonNode2 → CompetitionMatchUI(85); the servers see game 40101 {}; contactBox0 shown'
  'CompetitionMatchUI(85) type a WeChat name and submit → CompetitionMatchUI(85); the servers see game 40102 {"WeChat":"***","QQ":"","Phone":""}; tipLabel shows "联系方式已提交"'
  'CompetitionMatchUI(85) press m_rtnButton → HallMainUI(4)'
  # The campaign: the hub, chapter 2's map, its waiting box and the unit it
  # gives, back to the hub, chapter 1's battle won, and its result's next
  # button asking for the chapter's next stage.
  'HallMainUI(4) press m_featuresButtonNode0 → HallSelectBattleUI(72)'
  'HallSelectBattleUI(72) press selectBattleButton1 → HallCampaignUI(79)'
  'HallCampaignUI(79) press chapterButton2 → CampaignChapterUI(80)'
  'CampaignChapterUI(80) press m_attachmentsBtn → CampaignChapterUI(80)'
  'CampaignChapterUI(80) press rewardSoldierButton → CampaignChapterUI(80)'
  'CampaignChapterUI(80) press m_pBtnReturn → HallCampaignUI(79)'
  'HallCampaignUI(79) press chapterButton1 → the battle'
  'the battle waits → the battle; m_nextBtn shown; m_timeLabel shows "战斗用时：00:03"'
  'the battle press m_nextBtn → the battle; the servers see game 11701 {"StageId":1011}'
  # The hall server signs the player out in that battle: its box's only
  # button returns to the login.
  'the battle has the hall server sign the player out (reason 1) → CommonMessageBoxUI(1); m_contentLabel shows "您的账号已在其他设备登录"'
  'CommonMessageBoxUI(1) press m_okBtn → LoginUI(55)'
)
# What the game server saw of the campaign: the progress of the hub, of the
# map, of the map after the claim and of the hub again; the claim; the
# battle and the next stage's.
campaign_expected=(
  'game call: 11702'
  'game call: 11702'
  'game call: 11702'
  'game call: 11702'
  'game call: 11703 {"StageId":2001}'
  'game call: 11701 {"StageId":1010}'
  'game call: 11701 {"StageId":1011}'
)
printed=$(sed -n 's/^  tour: //p' <<< "$output")
if [[ "$printed" != "$(printf '%s\n' "${expected[@]}")" ]]; then
  printf 'ironvale run --tour printed the tour lines:\n%s\nexpected:\n%s\nin:\n%s\n' "$printed" \
    "$(printf '%s\n' "${expected[@]}")" "$output" >&2
  exit 1
fi
campaign=$(grep '^game call: ' "$work/servers.out" || true)
if [[ "$campaign" != "$(printf '%s\n' "${campaign_expected[@]}")" ]]; then
  printf 'the game server saw the campaign requests:\n%s\nexpected:\n%s\n' "$campaign" \
    "$(printf '%s\n' "${campaign_expected[@]}")" >&2
  exit 1
fi
# Closing the settings window with a changed switch renewed the hall login
# ("10003"): its new hall key logged the hall socket in a second time; joining
# the alliance renewed it again (a third); the login after the kick-off's
# sign-out is the fourth.
if ! grep -q '^Hall logins accepted: 4; ' <<< "$output"; then
  printf 'the hall socket did not log in four times (start, settings, alliance joined, after the kick-off):\n%s\n' \
    "$(grep '^Hall logins' <<< "$output")" >&2
  exit 1
fi
# The contact details typed in the tour reach neither the servers' output nor the run's.
if grep -q 'desktop-tour' "$work/servers.out" "$work/run.err" - <<< "$output"; then
  echo "the contact details typed in the tour were printed" >&2
  exit 1
fi
if grep -q '^[WDE]/' "$work/run.err"; then
  echo "ironvale run --tour warns or prints debug lines:" >&2
  cat "$work/run.err" >&2
  exit 1
fi
echo "the hall tour plays its ${#expected[@]} steps against the loopback servers without a warning"
