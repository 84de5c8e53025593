#pragma once
// The box that follows an update error which would only come back at once (no
// update address, a malformed check reply, an archive that does not unpack):
// a soft restart (UpdateResManager::restartGame) once the player confirms, so
// that an error can never restart the client again and again by itself. It
// signs nobody out: the remembered login, the channel's kept openid and the
// channel SDK's sign-in stay, and the next start signs in as this one did.
#include <string>

// Title "messageBoxTip", the language text of `messageKey`, one button
// "common_determineBtn"; the box can be left only through its button.
void showUpdateRestartBox(const std::string& messageKey);
