#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementStyle.h"

#include "Common/LabelStyle.h"
#include "engine/label/Label.h"
#include "foundation/LanguageManager.h"

namespace achievementstyle {

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

void styleLabel(engine::Label* label, int size) {
  if (!label) return;
  const engine::Color3B white{255, 255, 255};
  const engine::Color3B black{0, 0, 0};
  engine::FontDefinition style = createStrokeByArgs(size, white, false, black, false);
  setLabelStyle(label, style, false, black, 0);
}

}  // namespace achievementstyle
