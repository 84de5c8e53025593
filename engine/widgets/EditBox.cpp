/*
 * Runs a text field whose content is stored as UTF-8 but edited as code points, so limits and
 * deletion never split a multi-byte character. A touch released inside opens an editing session,
 * and insertText, deleteBackward and pressReturn act only during one. One box edits at a time,
 * tracked by a file-wide pointer. Changes to text or font end in refreshLabel, which shows the
 * text, bullets or the placeholder through a single label; typed edits are then reported to the
 * delegate.
 */
#include "engine/widgets/EditBox.h"

#include "engine/label/TextCodec.h"

namespace engine {
namespace {

// The box with the open session, or null. It owns nothing, so endEditing and the destructor clear
// it before it can dangle.
EditBox* editingBox = nullptr;

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

EditBox* EditBox::create(const Size& size, NineSliceSprite* background) {
  EditBox* box = new EditBox();
  if (!box->initWithSizeAndBackground(size, background)) {
    box->release();
    return nullptr;
  }
  box->autorelease();
  return box;
}

EditBox* EditBox::create(const Size& size, const std::string& backgroundFrameName) {
  return create(size, NineSliceSprite::createWithSpriteFrameName(backgroundFrameName));
}

bool EditBox::initWithSizeAndBackground(const Size& size, NineSliceSprite* background) {
  if (!Control::init()) return false;
  background_ = background ? background : NineSliceSprite::create();
  if (!background_) return false;
  background_->setAnchorPoint(Vec2(0, 0));
  addChild(background_.get(), 0);
  label_ = Label::createWithSystemFont("", fontName_, fontSize_);
  if (!label_) return false;
  label_->setAnchorPoint(Vec2(0, 0.5f));
  addChild(label_.get(), 1);
  setContentSize(size);
  refreshLabel();
  return true;
}

EditBox::~EditBox() {
  if (editingBox == this) editingBox = nullptr;
}

EditBox* EditBox::getEditingBox() { return editingBox; }

void EditBox::setContentSize(const Size& size) {
  Control::setContentSize(size);
  // Either child can be null if a size is set before they are made; initialization sets the size
  // again once both exist.
  if (background_) background_->setPreferredSize(size);
  if (label_) {
    label_->setDimensions(size.width, 0.0f);
    label_->setPosition(0.0f, size.height / 2.0f);
  }
}

// The limit counts code points, not bytes: with a limit of 2, "héllo" becomes "hé", which takes 3
// bytes. A limit of 0 or less means none. Text set here is neither filtered by input mode nor
// reported to the delegate.
void EditBox::setText(const std::string& text) {
  std::u32string codePoints = TextCodec::utf8ToCodePoints(text);
  if (maxLength_ > 0 && codePoints.size() > static_cast<size_t>(maxLength_)) codePoints.resize(static_cast<size_t>(maxLength_));
  text_ = TextCodec::codePointsToUtf8(codePoints);
  refreshLabel();
}

std::string EditBox::getDisplayText() const {
  if (text_.empty()) return placeholder_;
  if (!isPassword()) return text_;
  std::string bullets;
  const size_t count = TextCodec::utf8ToCodePoints(text_).size();
  for (size_t i = 0; i < count; ++i) bullets += "\xE2\x97\x8F";  // U+25CF
  return bullets;
}

void EditBox::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refreshLabel();
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
  fontName_ = fontName;
  fontSize_ = fontSize;
  refreshLabel();
}

void EditBox::setFontName(const std::string& fontName) { setFont(fontName, fontSize_); }
void EditBox::setFontSize(float fontSize) { setFont(fontName_, fontSize); }

void EditBox::setFontColor(const Color4B& color) {
  fontColor_ = color;
  refreshLabel();
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize) {
  placeholderFontName_ = fontName;
  placeholderFontSize_ = fontSize;
  refreshLabel();
}

void EditBox::setPlaceholderFontName(const std::string& fontName) { setPlaceholderFont(fontName, placeholderFontSize_); }
void EditBox::setPlaceholderFontSize(float fontSize) { setPlaceholderFont(placeholderFontName_, fontSize); }

void EditBox::setPlaceholderFontColor(const Color4B& color) {
  placeholderColor_ = color;
  refreshLabel();
}

void EditBox::setTextHorizontalAlignment(TextHAlignment alignment) {
  alignment_ = alignment;
  if (label_) label_->setHorizontalAlignment(alignment);
}

void EditBox::setInputFlag(InputFlag flag) {
  inputFlag_ = flag;
  refreshLabel();
}

void EditBox::setMaxLength(int maxLength) {
  maxLength_ = maxLength;
  // Setting the text again trims it to the new limit.
  setText(text_);
}

void EditBox::refreshLabel() {
  if (!label_) return;
  const bool showingPlaceholder = text_.empty();
  const std::string& fontName = showingPlaceholder ? placeholderFontName_ : fontName_;
  const float fontSize = showingPlaceholder ? placeholderFontSize_ : fontSize_;
  label_->setSystemFontName(fontName);
  label_->setSystemFontSize(fontSize);
  label_->setTextColor(showingPlaceholder ? placeholderColor_ : fontColor_);
  label_->setString(getDisplayText());
}

void EditBox::openKeyboard() {
  if (editing_) return;
  // The other session ends first, so its delegate hears the end before this box's delegate hears
  // the beginning.
  if (editingBox && editingBox != this) editingBox->endEditing(EditBoxDelegate::EndAction::Unknown);
  editingBox = this;
  editing_ = true;
  if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() { endEditing(EditBoxDelegate::EndAction::Unknown); }

void EditBox::endEditing(EditBoxDelegate::EndAction action) {
  if (!editing_) return;
  // A delegate may release the box or call back into it. The reference keeps it alive, and
  // clearing the state before the calls makes a nested endEditing return at once. The delegate is
  // tested again below because the first call may have removed it.
  RefPtr<EditBox> keep(this);
  editing_ = false;
  if (editingBox == this) editingBox = nullptr;
  if (!delegate_) return;
  delegate_->editBoxEditingDidEndWithAction(this, action);
  if (action == EditBoxDelegate::EndAction::Return && delegate_) delegate_->editBoxReturn(this);
}

std::u32string EditBox::filterTyped(const std::u32string& typed) const {
  std::u32string kept;
  // A point already in the text counts: typing ".2" into "1.5" in decimal mode keeps only the 2.
  // Inside the switch, continue drops the character and break keeps it.
  bool hasPoint = TextCodec::utf8ToCodePoints(text_).find(U'.') != std::u32string::npos;
  for (const char32_t c : typed) {
    switch (inputMode_) {
      case InputMode::Numeric:
        if (!isDigit(c)) continue;
        break;
      case InputMode::Decimal:
        if (c == U'.') {
          if (hasPoint) continue;
          hasPoint = true;
        } else if (!isDigit(c)) {
          continue;
        }
        break;
      case InputMode::PhoneNumber:
        if (!isDigit(c) && std::u32string(U"+*#-() ").find(c) == std::u32string::npos) continue;
        break;
      case InputMode::SingleLine:
        if (c == U'\n' || c == U'\r') continue;
        break;
      default:
        break;
    }
    kept.push_back(c);
  }
  return kept;
}

void EditBox::insertText(const std::string& typed) {
  if (!editing_) return;
  std::u32string current = TextCodec::utf8ToCodePoints(text_);
  std::u32string added = filterTyped(TextCodec::utf8ToCodePoints(typed));
  if (maxLength_ > 0) {
    // With a limit of 5 and 3 characters present, 2 of 4 typed ones fit. The comparison comes
    // first because the unsigned subtraction would wrap when the text is already longer.
    const size_t room = current.size() >= static_cast<size_t>(maxLength_) ? 0 : maxLength_ - current.size();
    if (added.size() > room) added.resize(room);
  }
  if (added.empty()) return;
  current += added;
  text_ = TextCodec::codePointsToUtf8(current);
  refreshLabel();
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::deleteBackward() {
  if (!editing_ || text_.empty()) return;
  std::u32string current = TextCodec::utf8ToCodePoints(text_);
  current.pop_back();
  text_ = TextCodec::codePointsToUtf8(current);
  refreshLabel();
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::pressReturn() {
  if (!editing_) return;
  if (inputMode_ == InputMode::Any) {
    // A multi-line box takes the return key as a line break.
    insertText("\n");
    return;
  }
  endEditing(EditBoxDelegate::EndAction::Return);
}

bool EditBox::onTouchBegan(Touch* touch, TouchEvent* /*event*/) {
  // Claiming the touch opens nothing yet; the keyboard waits for a release inside, so letting go
  // off the box leaves it closed.
  return isTouchInside(touch) && isEnabled() && isVisible() && hasVisibleParents();
}

void EditBox::onTouchEnded(Touch* touch, TouchEvent* /*event*/) {
  if (isTouchInside(touch)) openKeyboard();
}

void EditBox::onExit() {
  // Leaving the stage closes an open session, so the delegate still gets its end call and the
  // file-wide pointer is cleared.
  endEditing(EditBoxDelegate::EndAction::Unknown);
  Control::onExit();
}

}  // namespace engine
