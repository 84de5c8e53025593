/*
 * Allocates the fade; FadeTo does the stepping down to 0.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }

}  // namespace engine
