#pragma once
// The node that shows every marked-up text of the game (chat lines, hints,
// rich message boxes, dialog boxes, list cells, button captions). Markup:
// EfRichTextMarkup.h; styles and pictures: EfRichTextStyle.h.
//
// A caller creates it, gives it a content size (a layout does that for a
// loaded node), sets the properties and the string, calls `commitSetting`,
// and binds a callback to each event number with `setEvent` (before or after
// the commit). A commit rebuilds only when something changed since the last
// one: one measuring node per character and one picture node per picture,
// ordered by offset, wrapped into lines at the dimension's width (0: no
// wrapping) and cut at its height (0: no limit), aligned in the content box,
// touchable characters decorated, and each run of equally styled characters
// on a line drawn by one label. A node without a content box shows nothing.
//
// A tap on a touchable character calls the callback bound to its event
// number, once the node and all its ancestors are visible. Other players'
// text goes through `escapePlayerText` before it joins a format.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Common/component/EfRichTextMarkup.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/label/TextAlignment.h"
#include "engine/layout/NodeLoader.h"
#include "engine/scene/Node.h"

namespace engine {
class Touch;
class TouchListener;
}  // namespace engine

class EfRichTextNode;

class EfRichText : public engine::Node {
 public:
  // How touchable characters are marked.
  enum TypeLabel : int32_t {
    TypeLabel_None = 0,
    TypeLabel_Underline = 1,
    TypeLabel_Through = 2,
  };
  // A touchable character and its event number.
  struct HotEntry {
    int32_t event = 0;
    EfRichTextNode* node = nullptr;  // held by the node list
  };
  // Underlined characters count this much higher, and their lines are raised by it.
  static constexpr float kUnderlineSpace = 5.0f;
  static constexpr float kDefaultLineSpac = 5.0f;

  static EfRichText* create();

  virtual engine::TextVAlignment getTextVerticalAlignment() const { return textVerticalAlignment_; }
  virtual void setTextVerticalAlignment(engine::TextVAlignment alignment);
  virtual engine::TextVAlignment getVerticalAlignment() const { return verticalAlignment_; }
  virtual void setVerticalAlignment(engine::TextVAlignment alignment);
  virtual engine::TextHAlignment getHorizontalAlignment() const { return horizontalAlignment_; }
  virtual void setHorizontalAlignment(engine::TextHAlignment alignment);
  virtual engine::Size getDimension() const { return dimension_; }
  virtual void setDimension(const engine::Size& dimension);
  virtual TypeLabel getTypeLabel() const { return typeLabel_; }
  virtual void setTypeLabel(TypeLabel typeLabel);
  virtual float getIconScale() const { return iconScale_; }
  virtual void setIconScale(float scale);
  // The laid-out block of the last commit.
  virtual engine::Size getRealSize() const { return realSize_; }
  virtual float getLineSpac() const { return lineSpac_; }
  virtual void setLineSpac(float spac);
  // Only a negative limit acts: a text that needs a second line then shows nothing.
  virtual int32_t getLineLimitNum() const { return lineLimitNum_; }
  virtual void setLineLimitNum(int32_t limit);
  virtual const std::string& getString() const { return string_; }
  virtual void setString(const std::string& markup);
  // With no draw set a commit only measures: the real size, and no lines.
  virtual bool getNoDraw() const { return noDraw_; }
  virtual void setNoDraw(bool noDraw);

  void commitSetting();
  // Removes every line and node; bound callbacks stay.
  void clear();
  bool isDirty() const { return dirty_; }

  int32_t getLineCount() const { return static_cast<int32_t>(lines_.size()); }
  // Null outside 0 .. count - 1.
  engine::Node* getLineByIndex(int32_t index) const;
  // The parent of the lines.
  engine::Node* getTextContainer() const { return textContainer_; }
  // The character and picture nodes of the last commit, in display order.
  const std::vector<engine::RefPtr<EfRichTextNode>>& getNodes() const { return nodes_; }
  const std::vector<HotEntry>& getHotEntries() const { return hotEntries_; }

  // Binds (or replaces) the callback of an event number.
  void setEvent(int32_t event, std::function<void()> callback);
  void clearAllEvent();

  static size_t strFindLast(const std::string& text, const std::string& pattern, size_t start) {
    return EfRichTextMarkup::strFindLast(text, pattern, start);
  }
  static std::string escapePlayerText(const std::string& text) { return EfRichTextMarkup::escapePlayerText(text); }

  bool init() override;

 protected:
  EfRichText() = default;
  ~EfRichText() override;

 private:
  // The passes of a commit; false when the commit ends with nothing shown.
  bool findLabelStyle();
  void findHotRect();
  bool layoutLines();
  void placeLines();
  void decorateHotNodes();
  void mergeRuns();

  // The first entry whose node contains the touch, walking the entries in
  // order and stopping at one that stands on no line; null when none.
  const HotEntry* hotEntryAt(const engine::Touch* touch) const;
  bool onTouchBegan(engine::Touch* touch);
  void onTouchEnded(engine::Touch* touch);

  engine::TextVAlignment textVerticalAlignment_ = engine::TextVAlignment::Bottom;
  engine::TextVAlignment verticalAlignment_ = engine::TextVAlignment::Top;
  engine::TextHAlignment horizontalAlignment_ = engine::TextHAlignment::Left;
  engine::Size dimension_;
  TypeLabel typeLabel_ = TypeLabel_None;
  float iconScale_ = 1.0f;
  engine::Size realSize_;
  float lineSpac_ = kDefaultLineSpac;
  int32_t lineLimitNum_ = 0;
  std::string string_;
  bool noDraw_ = false;
  std::vector<engine::RefPtr<EfRichTextNode>> nodes_;
  std::vector<engine::Node*> lines_;  // children of the text container
  std::vector<HotEntry> hotEntries_;
  std::map<int32_t, std::function<void()>> events_;
  engine::Node* textContainer_ = nullptr;  // child
  bool dirty_ = false;
  EfRichTextMarkup::Result markup_;  // kept to reuse its buffers
};

// Layouts name the class "EfRichText"; a loaded node takes its content size
// from the layout.
class EfRichTextLoader : public engine::NodeLoader {
 public:
  engine::Node* createNode() const override { return EfRichText::create(); }
};
