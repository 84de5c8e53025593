#pragma once
// A one-line (or multi-line) text field over a nine-slice background. A tap
// or `openKeyboard` starts editing (only one box edits at a time: opening
// another ends the first); typed text arrives through `insertText` and
// `deleteBackward` (the platform keyboard, or a test, calls them), and the
// return key ends editing.
//
// Rules for typed text: the maximum length counts characters (code points;
// 0 or less means no limit) and extra characters are dropped; numeric mode
// keeps only digits, decimal mode digits and one point, phone mode digits and
// "+*#-() "; single-line mode drops line breaks. `setText` from code obeys the
// maximum length too, but not the mode. With the password flag the shown text
// is one bullet per character; `getText` still gives the text.
//
// Delegate order: editing began; text changed (after each change by typing);
// on return: ended with action Return, then return; when editing ends any
// other way (another box opens, `closeKeyboard`, the box leaves the stage):
// ended with action Unknown.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/Control.h"

namespace engine {

class EditBox;

class EditBoxDelegate {
 public:
  enum class EndAction { Unknown, TabToNext, TabToPrevious, Return };
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* /*box*/) {}
  virtual void editBoxTextChanged(EditBox* /*box*/, const std::string& /*text*/) {}
  virtual void editBoxEditingDidEndWithAction(EditBox* /*box*/, EndAction /*action*/) {}
  virtual void editBoxReturn(EditBox* box) = 0;
};

class EditBox : public Control {
 public:
  // Numbered as game code and layout files give them.
  enum class InputMode { Any = 0, EmailAddress = 1, Numeric = 2, PhoneNumber = 3, Url = 4, Decimal = 5, SingleLine = 6 };
  enum class InputFlag {
    Password = 0,
    Sensitive = 1,
    InitialCapsWord = 2,
    InitialCapsSentence = 3,
    InitialCapsAllCharacters = 4,
    LowercaseAllCharacters = 5,
  };
  enum class KeyboardReturnType { Default = 0, Done = 1, Send = 2, Search = 3, Go = 4, Next = 5 };

  // A null background gets an empty nine-slice sprite.
  static EditBox* create(const Size& size, NineSliceSprite* background);
  static EditBox* create(const Size& size, const std::string& backgroundFrameName);

  void setText(const std::string& text);
  const std::string& getText() const { return text_; }
  // What the box shows: the text (bullets for a password), or the placeholder.
  std::string getDisplayText() const;
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }

  void setFont(const std::string& fontName, float fontSize);
  void setFontName(const std::string& fontName);
  void setFontSize(float fontSize);
  void setFontColor(const Color4B& color);
  void setPlaceholderFont(const std::string& fontName, float fontSize);
  void setPlaceholderFontName(const std::string& fontName);
  void setPlaceholderFontSize(float fontSize);
  void setPlaceholderFontColor(const Color4B& color);
  const std::string& getFontName() const { return fontName_; }
  float getFontSize() const { return fontSize_; }
  const Color4B& getFontColor() const { return fontColor_; }
  const std::string& getPlaceholderFontName() const { return placeholderFontName_; }
  float getPlaceholderFontSize() const { return placeholderFontSize_; }
  const Color4B& getPlaceholderFontColor() const { return placeholderColor_; }

  void setTextHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getTextHorizontalAlignment() const { return alignment_; }

  void setInputMode(InputMode mode) { inputMode_ = mode; }
  InputMode getInputMode() const { return inputMode_; }
  void setInputFlag(InputFlag flag);
  InputFlag getInputFlag() const { return inputFlag_; }
  bool isPassword() const { return inputFlag_ == InputFlag::Password; }
  void setReturnType(KeyboardReturnType type) { returnType_ = type; }
  KeyboardReturnType getReturnType() const { return returnType_; }
  void setMaxLength(int maxLength);
  int getMaxLength() const { return maxLength_; }

  void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
  EditBoxDelegate* getDelegate() const { return delegate_; }
  NineSliceSprite* getBackground() const { return background_.get(); }
  Label* getTextLabel() const { return label_.get(); }

  // Editing (a hidden box still opens its keyboard when asked by code).
  void openKeyboard();
  void closeKeyboard();
  bool isEditing() const { return editing_; }
  static EditBox* getEditingBox();
  // Keyboard input while editing; ignored otherwise.
  void insertText(const std::string& typed);
  void deleteBackward();
  void pressReturn();

  void setContentSize(const Size& size) override;
  bool onTouchBegan(Touch* touch, TouchEvent* event) override;
  void onTouchEnded(Touch* touch, TouchEvent* event) override;
  void onExit() override;

  bool initWithSizeAndBackground(const Size& size, NineSliceSprite* background);

 protected:
  ~EditBox() override;

 private:
  void endEditing(EditBoxDelegate::EndAction action);
  std::u32string filterTyped(const std::u32string& typed) const;
  void refreshLabel();

  RefPtr<NineSliceSprite> background_;
  RefPtr<Label> label_;
  EditBoxDelegate* delegate_ = nullptr;
  std::string text_;
  std::string placeholder_;
  std::string fontName_ = "Arial";
  float fontSize_ = 20.0f;
  Color4B fontColor_{255, 255, 255, 255};
  std::string placeholderFontName_ = "Arial";
  float placeholderFontSize_ = 20.0f;
  Color4B placeholderColor_{128, 128, 128, 255};
  InputMode inputMode_ = InputMode::SingleLine;
  InputFlag inputFlag_ = InputFlag::InitialCapsAllCharacters;
  KeyboardReturnType returnType_ = KeyboardReturnType::Default;
  int maxLength_ = -1;
  TextHAlignment alignment_ = TextHAlignment::Left;
  bool editing_ = false;
};

}  // namespace engine
