#pragma once
// The text look of the grow-up window's daily-task and growth pages: the
// game's label styles applied in one call, and the language texts.
#include <string>
#include <vector>

#include "engine/base/Color3B.h"
#include "foundation/CommonAwardInfo.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

namespace growupstyle {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlack{0, 0, 0};

// Styles the label (nothing for a missing one): size and fill, an outline
// when asked, a shadow of the colour and blur when asked.
void style(engine::Label* label, int size, engine::Color3B fill, bool outline, bool shadow = false,
           engine::Color3B shadowColour = kBlack, short blur = 0);
// The button's title in the game font with a black shadow offset (2, −2).
void styleButtonTitle(engine::ControlButton* button, int size);
// The text of a language key, with its placeholders filled.
std::string text(const std::string& key, const std::vector<std::string>& args = {});
// The reward box (message type 5) with this title and these rewards.
void showAwards(const std::string& title, const std::vector<CommonAwardInfo>& awards);

}  // namespace growupstyle
