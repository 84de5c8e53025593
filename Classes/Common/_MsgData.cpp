/*
 * Starts each record with a content style built by createStrokeByArgs, then centred on both axes.
 */
#include "Common/_MsgData.h"

#include "Common/LabelStyle.h"

_MsgData::_MsgData() : contentStyle(createStrokeByArgs(35, engine::Color3B{194, 212, 234}, false, engine::Color3B{0, 0, 0}, false)) {
  contentStyle.alignment = engine::TextHAlignment::Center;
  contentStyle.verticalAlignment = engine::TextVAlignment::Center;
}
