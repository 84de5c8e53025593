#pragma once
// One line of the battle tips: a bold outlined text, green for kind 1 and red
// otherwise, with an optional go button right of it that hands the tip to the
// go action; the tip keeps up to 100 bytes of data for that action.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class MenuItem;
}  // namespace engine

class TipsNode : public engine::Node {
 public:
  using GoAction = std::function<void(engine::MenuItem* button)>;
  static constexpr size_t kDataCapacity = 100;
  static constexpr int kMenuTag = 10000;
  static constexpr int kGreenKind = 1;

  // Data longer than the buffer is cut to it.
  static TipsNode* create(const std::string& text, int kind, GoAction goAction, const void* data, unsigned length);
  bool initTipsNode(const std::string& text, int kind, GoAction goAction, const void* data, unsigned length);

  const uint8_t* getData() const { return data_; }
  uint32_t getDataLength() const { return dataLength_; }
  engine::Label* getLabel() const { return label_; }
  // The go button, or null without a go action.
  engine::MenuItem* getGoButton() const { return goButton_; }

  // The go button holds the tip as its user object; leaving the stage lets
  // that hold go, so the two do not keep each other.
  void onExit() override;

 protected:
  TipsNode() = default;

 private:
  uint8_t data_[kDataCapacity] = {};
  uint32_t dataLength_ = 0;
  engine::Label* label_ = nullptr;        // child
  engine::MenuItem* goButton_ = nullptr;  // in the menu child
};
