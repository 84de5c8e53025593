/*
 * Fills a message box from language keys and ties its button to the soft restart.
 */
#include "login/UpdateRestartBox.h"

#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "foundation/LanguageManager.h"
#include "network/UpdateResManager.h"

void showUpdateRestartBox(const std::string& messageKey) {
  LanguageManager* language = LanguageManager::instance(true);
  _MsgData data;
  data.title = language->getLanguage("messageBoxTip");
  data.content = language->getLanguage(messageKey);
  data.okText = language->getLanguage("common_determineBtn");
  // Captures nothing, because the button is pressed when this function's locals may be gone.
  data.okCallback = [] { UpdateResManager::instance(false)->restartGame(); };
  data.closable = false;
  PopUpViewManager::showMessage(data);
}
