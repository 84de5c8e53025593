#pragma once
// The text styles of the game: every label uses the game's one font, with an
// outline and a shadow scaled to the font size.
#include "engine/base/Color3B.h"
#include "engine/label/FontDefinition.h"

// A new style: the engine's default definition with the second form applied.
engine::FontDefinition createStrokeByArgs(int size, engine::Color3B fill, bool outline, engine::Color3B outlineColour,
                                          bool shadow);
// Fills `definition` (the fields it does not name stay as they are).
void createStrokeByArgs(engine::FontDefinition& definition, int size, engine::Color3B fill, bool outline,
                        engine::Color3B outlineColour, bool shadow);
