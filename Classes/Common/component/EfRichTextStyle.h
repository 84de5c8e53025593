#pragma once
// The process-wide table behind the rich text's numbers: text styles by
// style id (every style in the game's one font; an id without a row gives
// the default style, size 20 in white) and sprite-frame names by image id
// (four fixed pictures, then the 67 chat faces from id 100). Made by the
// first rich-text node that needs it, which also loads the language sheet
// and the face sheet into the sprite-frame cache; cleared with the
// singletons, and made (and the sheets loaded) again on the next use.
//
// Main thread only.
#include <cstdint>
#include <map>
#include <string>

#include "engine/label/FontDefinition.h"
#include "foundation/Singleton.h"

class EfRichTextStyle : public Singleton<EfRichTextStyle> {
 public:
  static constexpr const char* kLanguageSheet = "languageImage.plist";
  static constexpr const char* kFaceSheet = "panel/face_icon.plist";
  static constexpr const char* kFaceFrameFormat = "chat_ico_%02d.png";
  static constexpr int32_t kFirstFaceId = 100;
  static constexpr int32_t kFaceCount = 67;
  static constexpr int32_t kDefaultFontSize = 20;

  // The table, made (with the clear function registered) on first use.
  static EfRichTextStyle* get() { return instance(true); }

  // The frame name, or "" when the id has no row.
  std::string getImgNameById(int32_t imageId) const;
  // A copy of the style's definition, or the default style.
  engine::FontDefinition getTTFConfigById(int32_t styleId) const;
  // The name style of an alliance job: 116, 117, 118 for jobs 2, 3, 4; 115 otherwise.
  static int32_t getClubJobStyleIdByJob(int32_t job);

  size_t styleCount() const { return textStyles_.size(); }

 protected:
  friend class Singleton<EfRichTextStyle>;
  EfRichTextStyle();
  ~EfRichTextStyle() = default;

 private:
  void addTextStyles();

  std::map<int32_t, std::string> imageNames_;
  std::map<int32_t, engine::FontDefinition> textStyles_;
};
