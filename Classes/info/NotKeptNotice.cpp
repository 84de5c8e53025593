/*
 * Passes a write's result through unchanged, while told_ limits the toast to one per object.
 */
#include "info/NotKeptNotice.h"

#include "foundation/LanguageManager.h"
#include "info/ErrorTips.h"

bool NotKeptNotice::kept(bool stored) {
  if (!stored && !told_) {
    told_ = true;
    ErrorTips::current().addErrorTip(LanguageManager::instance(true)->getLanguage(languageKey_), kToastSeconds);
  }
  return stored;
}
