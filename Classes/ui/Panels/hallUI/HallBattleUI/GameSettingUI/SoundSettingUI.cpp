/*
 * Builds three volume sliders inside holder nodes taken from the layout and keeps them tied to the
 * settings store and the audio managers. onNodeLoaded gives each slider its stored percentage and
 * a listener, then has the labels styled. From then on a percent change goes through sliderEvent,
 * which finds the row by its slider, writes the value and applies it. The labels are not bound as
 * fields but found from the holders by parent and tag, so the layout's nesting matters.
 */
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/SoundSettingUI.h"

#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/LanguageManager.h"
#include "network/GVoiceManager.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/SettingValues.h"

namespace {

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kTitleOutline{72, 148, 220};
const engine::Color3B kHallEndColour{113, 129, 151};
constexpr int kTitleSize = 40;
constexpr int kHallEndSize = 40;

std::string numbered(const char* prefix, int number) { return prefix + std::to_string(number); }

// Row i drives the music (0), the effects (1) or the voice speaker (2).
void applyVolume(int index, int percent) {
  switch (index) {
    case 0:
      // The sound manager is given a fraction, so 45 becomes 0.45; dividing by 100 as an integer
      // would turn everything below full volume into 0. The voice manager is given the whole
      // percentage.
      SoundManager::instance(true)->setBackgroundMusicVolume(static_cast<float>(percent / 100.0));
      break;
    case 1:
      SoundManager::instance(true)->setEffectsVolume(static_cast<float>(percent / 100.0));
      break;
    default:
      GVoiceManager::instance(true)->SetSpeakerVolume(percent);
      break;
  }
}

}  // namespace

engine::Node* SoundSettingUILoader::createNode() const { return engine::createAutoreleased<SoundSettingUI>(); }

SoundSettingUI* SoundSettingUI::showUI(const engine::Size& size) {
  return dynamic_cast<SoundSettingUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new SoundSettingUILoader(), size));
}

// Nothing is refreshed on a tab switch; the sliders keep the positions they have.
void SoundSettingUI::onSwitchToMySelf(TabEvent*) {}

bool SoundSettingUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_itemRoot", engine::Node, itemRoot_);
  // The layout counts the holders from 1 and the arrays from 0, so m_sliderNode1 is the music row
  // at index 0.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sliderNode1", engine::Node, sliderNodes_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sliderNode2", engine::Node, sliderNodes_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sliderNode3", engine::Node, sliderNodes_[2]);
  return false;
}

void SoundSettingUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // The slider textures below are looked up as sprite frames, so their sheet has to be in the
  // cache first.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  using Source = engine::Slider::TextureSource;
  for (int i = 0; i < kSliderCount; ++i) {
    engine::Node* holder = sliderNodes_[i];
    // A missing holder leaves sliders_[i] null, which sliderEvent skips and getSlider returns as
    // it is.
    if (!holder) continue;
    engine::Slider* slider = engine::Slider::create();
    slider->loadBarTexture("sliderRelated/generalPurpose_sliderProgressBg.png", Source::SpriteFrame);
    slider->loadSlidBallTextures("sliderRelated/generalPurpose_sliderButton.png", Source::SpriteFrame);
    slider->loadProgressBarTexture("sliderRelated/generalPurpose_sliderProgressBar.png", Source::SpriteFrame);
    slider->setMaxPercent(settingvalues::kFullVolume);
    // The maximum is set before the percentage, and the listener is attached after both, so
    // showing the stored value does not write it back or apply it.
    slider->setPercent(settingvalues::readVolume(i));
    slider->setScale9Enabled(true);
    sliders_[i] = slider;
    const engine::Size size = holder->getContentSize();
    slider->setPosition(size.width / 2.0f, size.height / 2.0f);
    slider->addEventListener(
        [this](engine::Slider* sender, engine::Slider::EventType type) { sliderEvent(sender, type); });
    slider->setContentSize(engine::Size(size.width, kSliderHeight));
    holder->addChild(slider);
  }
  // initLabelStyle is virtual and runs here, after construction, so a subclass's override is the
  // one called.
  initLabelStyle();
}

void SoundSettingUI::sliderEvent(engine::Object* sender, engine::Slider::EventType type) {
  if (type != engine::Slider::EventType::PercentChanged) return;
  for (int i = 0; i < kSliderCount; ++i) {
    // The null test comes first because a null sender would otherwise match a row without a
    // slider, and getPercent would be called on null.
    if (sliders_[i] == nullptr || sliders_[i] != sender) continue;
    const int percent = sliders_[i]->getPercent();
    // writeVolume flushes the store, so a drag causes a flush for each percent change it reports.
    settingvalues::writeVolume(i, percent);
    applyVolume(i, percent);
    return;
  }
}

engine::Label* SoundSettingUI::rowTitle(int index) const {
  engine::Node* holder = getSliderNode(index);
  // Climbs from the holder to its parent and then to the row node above it, where the title sits;
  // a missing link on the way gives null instead of a crash.
  engine::Node* row = holder && holder->getParent() ? holder->getParent()->getParent() : nullptr;
  return row ? dynamic_cast<engine::Label*>(row->getChildByTag(0)) : nullptr;
}

engine::Label* SoundSettingUI::rowEnd(int index, int tag) const {
  // The end labels are siblings of the holder, one level lower than the title. A child that is not
  // a label also gives null.
  engine::Node* holder = getSliderNode(index);
  return holder && holder->getParent() ? dynamic_cast<engine::Label*>(holder->getParent()->getChildByTag(tag))
                                       : nullptr;
}

// Rows with missing labels are passed over, so a layout may leave some out. The arguments affect
// the end labels alone; the title style is fixed here.
void SoundSettingUI::styleRows(int endSize, engine::Color3B endColour) {
  LanguageManager* language = LanguageManager::instance(true);
  for (int i = 0; i < kSliderCount; ++i) {
    if (engine::Label* title = rowTitle(i)) {
      engine::FontDefinition style = createStrokeByArgs(kTitleSize, kWhite, true, kTitleOutline, false);
      setLabelStyle(title, style, true, kBlack, 1);
      title->setString(language->getLanguage(numbered("gameSettingUI_soundSettingLabel", i), {}));
    }
    for (int tag = 1; tag <= 2; ++tag) {
      engine::Label* end = rowEnd(i, tag);
      if (!end) continue;
      engine::FontDefinition style = createStrokeByArgs(endSize, endColour, false, kBlack, false);
      setLabelStyle(end, style, false, kBlack, 0);
      // Tag 1 (the low end) shows "gameSettingUI_volume1", tag 2 "gameSettingUI_volume0".
      end->setString(language->getLanguage(numbered("gameSettingUI_volume", tag & 1), {}));
    }
  }
}

void SoundSettingUI::initLabelStyle() { styleRows(kHallEndSize, kHallEndColour); }

// Null means either an index outside 0 to 2 or a row whose holder was missing when the page was
// built.
engine::Slider* SoundSettingUI::getSlider(int index) const {
  return index >= 0 && index < kSliderCount ? sliders_[index] : nullptr;
}

engine::Node* SoundSettingUI::getSliderNode(int index) const {
  return index >= 0 && index < kSliderCount ? sliderNodes_[index] : nullptr;
}
