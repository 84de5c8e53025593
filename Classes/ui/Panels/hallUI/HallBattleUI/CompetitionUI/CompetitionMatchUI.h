#pragma once
// The competition screen (view 85) as the controller, the hall scene and the
// battle tab use it: it keeps the room data it is given; its contents come
// with the competition screens.
#include "ui/Panels/hallUI/CodeMadeScreen.h"
#include "ui/Panels/hallUI/MatchLobbyData.h"

class CompetitionMatchUI : public CodeMadeScreen<CompetitionMatchUI, 85>, public MatchLobbyData {
 public:
  // Whether the screen asks the socket for its data when it opens.
  void setReqSocket(bool request) { reqSocket_ = request; }
  bool getReqSocket() const { return reqSocket_; }

 private:
  bool reqSocket_ = true;
};
