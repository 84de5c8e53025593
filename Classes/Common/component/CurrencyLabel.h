#pragma once
// An amount with the icon of its currency (or of activity points or
// experience), drawn red when the player holds less of that currency than the
// amount. The icon and the amount label are made by the first setData and
// reused by every later one. The layout reader makes it for layouts that name
// the class "CurrencyLabel".
#include <cstdint>

#include "engine/base/Color3B.h"
#include "engine/label/FontDefinition.h"
#include "engine/layout/LayerLoader.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

struct _CurrencyLabelData {
  int16_t spacing = 0;  // between icon and amount
  // The coin type (1 diamonds, 2 crystal, 3 gold) for the currency kind; the
  // currency compared with the player's holding.
  int32_t id = 3;
  int32_t amount = 0;
  // 0: icon, then the amount to its right; any other value: the amount first.
  int16_t order = 0;
  bool ownStyle = false;  // style the amount with `fontDefinition`
  engine::FontDefinition fontDefinition;
  bool shadow = true;
  engine::Color3B shadowColour{0, 0, 0};
  // ItemType: 1 a currency of the id, 6 activity points, 7 experience; any
  // other kind leaves the label as it is.
  int32_t kind = 1;
  bool checkEnough = true;  // red when the player holds less than the amount
};

class CurrencyLabel : public engine::Layer {
 public:
  static constexpr float kIconScale = 0.8f;
  static constexpr int kFontSize = 30;

  static CurrencyLabel* create();

  void setData(_CurrencyLabelData& data);

  // The currency (coin type) and the amount shown.
  int32_t getCurrencyId() const { return data_.id; }
  int32_t getAmount() const { return data_.amount; }
  engine::Sprite* getIcon() const { return icon_; }
  engine::Label* getAmountLabel() const { return amountLabel_; }

 private:
  engine::Sprite* icon_ = nullptr;         // child
  engine::Label* amountLabel_ = nullptr;   // child
  _CurrencyLabelData data_;
};

class CurrencyLabelLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return CurrencyLabel::create(); }
};
