/*
 * Allocates the fade; FadeTo does the stepping up to 255.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }

}  // namespace engine
