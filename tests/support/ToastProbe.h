#pragma once
// What the toast queue shows: the toast on the running scene, then the
// records waiting, written "E:text" (error), "N:text" (normal) or "<type>:text".
#include <string>
#include <vector>

#include "Common/component/BaseTip.h"
#include "Common/component/MessageTip.h"

namespace testsupport {

// The record of the toast on screen first, then the waiting ones.
inline std::vector<_MessageInfo> toastRecords() {
  std::vector<_MessageInfo> records;
  if (const BaseTip* tip = MessageTip::getCurrentTip()) records.push_back(tip->getInfo());
  for (const _MessageInfo& info : MessageTip::instance(true)->queuedTips()) records.push_back(info);
  return records;
}

inline std::vector<std::string> toastTexts() {
  std::vector<std::string> texts;
  for (const _MessageInfo& info : toastRecords()) {
    const std::string kind = info.type == _MessageInfo::Type_Error    ? "E"
                             : info.type == _MessageInfo::Type_Normal ? "N"
                                                                      : std::to_string(info.type);
    texts.push_back(kind + ":" + info.text);
  }
  return texts;
}

}  // namespace testsupport
