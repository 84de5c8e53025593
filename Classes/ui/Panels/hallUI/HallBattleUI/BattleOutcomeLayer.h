#pragma once
// The parts the campaign's and the training camp's result screens share: a
// full-window layer with the outcome text in the middle and the button back
// to the hall below it ("common_goBackToHall": the application's hall scene).
#include <string>

class BattleLogic;
class ControlButtonBase;
namespace engine {
class Label;
class Node;
}  // namespace engine

namespace battleoutcome {

// The outcome label (named "m_outcomeLabel", empty) and the back button
// (named "m_backButton") on `screen`, sized to the window.
void build(engine::Node& screen, engine::Label*& outcome, ControlButtonBase*& back);
// Whether the battle's winner team is the own player's (false without a logic or a winner).
bool isWin(BattleLogic* logic);
// The outcome text of the language key.
void show(engine::Label* outcome, const std::string& key);

}  // namespace battleoutcome
