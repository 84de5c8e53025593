#pragma once
// The count-down of the unit selection and its spectator view: one step a
// second. Above 5 the digits show; from 5 down (0 included) the picture of
// the value pops in and fades out. Reaching 0 sends nothing: the server ends
// the phase.
namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace soldiersgroup {

constexpr const char* kCountdownFrame = "soldiersGroup_%d.png";
constexpr int kPictureSeconds = 5;

// Decreases `seconds` while above 0, then shows it.
void countdownStep(int& seconds, engine::Label* digits, engine::Sprite* picture);

}  // namespace soldiersgroup
