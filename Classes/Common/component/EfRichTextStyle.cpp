/*
 * Turns the numbers used in markup into font definitions and sprite-frame names. The constructor
 * fills two separate maps, one from the static style rows and one from the fixed pictures and a
 * numbered run of faces, and loads both sprite sheets. After that the look-ups only read the maps,
 * and an unknown id yields a fallback value instead of an error. Because the maps are separate,
 * the same number can be both a style and an image: 100 is a row in each.
 */
#include "Common/component/EfRichTextStyle.h"

#include <cstdio>

#include "Common/LabelStyle.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/IconNames.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlack{0, 0, 0};

// One style as plain constants, turned into a font definition by `addTextStyles`. `outlineColour`
// is filled in even where `outline` is false, because it is passed on either way.
struct StyleRow {
  int32_t id;
  int size;
  engine::Color3B fill;
  bool outline;
  engine::Color3B outlineColour;
  bool shadow;
};

// The game's text styles. Rows 115 to 118 are the alliance jobs' names and
// take their colours from the job table below.
constexpr StyleRow kStyleRows[] = {
    {1, 20, {0, 255, 200}, false, kBlack, false},
    {2, 30, {112, 255, 200}, true, {33, 23, 27}, false},
    {3, 40, kWhite, false, kBlack, false},
    {4, 24, {255, 230, 150}, false, kBlack, false},
    {5, 25, {220, 220, 220}, false, kBlack, false},
    {6, 26, {255, 120, 0}, false, kBlack, true},
    {7, 28, {120, 220, 255}, false, kBlack, false},
    {8, 22, kWhite, false, kBlack, false},
    {9, 22, {9, 255, 3}, false, kBlack, false},
    {10, 24, {255, 60, 60}, false, kBlack, false},
    {11, 30, {135, 151, 180}, false, kBlack, false},
    {12, 32, {255, 215, 0}, false, kBlack, true},
    {13, 36, kWhite, false, kBlack, true},
    {20, 30, kWhite, false, kBlack, false},
    {100, 28, {182, 193, 220}, false, kBlack, false},
    {101, 26, kWhite, false, kBlack, false},
    {102, 26, {182, 193, 220}, false, kBlack, false},
    {103, 24, {182, 193, 220}, false, kBlack, false},
    {104, 24, kWhite, false, kBlack, false},
    {105, 22, {182, 193, 220}, false, kBlack, false},
    {106, 28, {50, 205, 50}, false, kBlack, false},
    {107, 22, {50, 205, 50}, false, kBlack, false},
    {108, 22, kWhite, false, kBlack, false},
    {109, 26, {255, 192, 0}, false, kBlack, false},
    {110, 24, {255, 192, 0}, false, kBlack, false},
    {111, 26, {231, 92, 92}, false, kBlack, false},
    {112, 24, {231, 92, 92}, false, kBlack, false},
    {113, 30, {165, 188, 228}, false, kBlack, false},
    {114, 26, {165, 188, 228}, false, kBlack, false},
    {115, 30, kWhite, false, kBlack, false},
    {116, 30, kWhite, false, kBlack, false},
    {117, 30, kWhite, false, kBlack, false},
    {118, 30, kWhite, false, kBlack, false},
    {120, 20, kWhite, false, kBlack, false},
    {121, 20, {182, 193, 220}, false, kBlack, false},
    {122, 22, {255, 192, 0}, false, kBlack, false},
    {123, 22, {24, 209, 0}, false, kBlack, false},
    {124, 24, {231, 92, 92}, false, kBlack, false},
    {125, 24, {0, 204, 255}, false, kBlack, false},
    {126, 26, kWhite, false, kBlack, false},
    {127, 26, {255, 192, 0}, false, kBlack, false},
    {128, 28, kWhite, false, kBlack, false},
    {129, 28, {24, 209, 0}, false, kBlack, false},
    {130, 30, {255, 192, 0}, false, kBlack, false},
    {140, 24, kWhite, false, kBlack, false},
    {141, 26, kWhite, false, kBlack, false},
    {142, 28, kWhite, false, kBlack, false},
    {143, 35, {255, 192, 0}, false, kBlack, false},
    {144, 35, {24, 209, 0}, false, kBlack, false},
    {150, 20, {190, 190, 190}, false, kBlack, false},
    {151, 22, {190, 190, 190}, false, kBlack, false},
    {152, 24, {255, 192, 0}, false, kBlack, false},
    {153, 26, {24, 209, 0}, false, kBlack, false},
    {154, 28, {231, 92, 92}, false, kBlack, false},
    {160, 20, kWhite, false, kBlack, false},
    {161, 20, {232, 1, 1}, false, kBlack, false},
    {162, 20, {0, 204, 255}, false, kBlack, false},
    {170, 24, kWhite, false, kBlack, false},
    {171, 24, {255, 192, 0}, false, kBlack, false},
    {172, 24, {0, 204, 255}, false, kBlack, false},
    {180, 23, {44, 51, 69}, false, kBlack, false},
    {181, 23, {190, 190, 190}, false, kBlack, false},
    {200, 26, kWhite, false, kBlack, false},
    {201, 26, {255, 192, 0}, false, kBlack, false},
};

// The alliance jobs whose names have a style of their own, and that style.
constexpr int32_t kFirstJobStyle = 115;
// Bounds both the rows that take a job colour (115 to 118) and the jobs accepted by
// `getClubJobStyleIdByJob`. Raising it to 5 would bring in style 119, which has no row and so
// would show in the default style.
constexpr int32_t kJobCount = 4;

// These ids must stay out of the face range, 100 to 166: the faces are written to the same map
// later and would replace them.
const struct {
  int32_t id;
  const char* name;
} kFixedPictures[] = {
    {1, "iconRelated/generalPurpose_icon_Diamond.png"},
    {2, "iconRelated/generalPurpose_icon_Crystal.png"},
    {3, "iconRelated/generalPurpose_icon_Gold.png"},
    {4, "hallSocialContactUI/socialContactNew.png"},
};

}  // namespace

EfRichTextStyle::EfRichTextStyle() {
  addTextStyles();
  for (const auto& picture : kFixedPictures) imageNames_[picture.id] = picture.name;
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile(kLanguageSheet);
  // Faces count from 1 but their ids from `kFirstFaceId`, hence the -1: face 1 becomes id 100 with
  // "chat_ico_01.png", and face 67 becomes id 166 with "chat_ico_67.png". Each name takes 15
  // characters and a terminator, well within the buffer.
  for (int32_t face = 1; face <= kFaceCount; ++face) {
    char name[32];
    std::snprintf(name, sizeof name, kFaceFrameFormat, static_cast<int>(face));
    imageNames_[kFirstFaceId - 1 + face] = name;
  }
  frames.addSpriteFramesWithFile(kFaceSheet);
}

void EfRichTextStyle::addTextStyles() {
  for (const StyleRow& row : kStyleRows) {
    engine::Color3B fill = row.fill;
    // For the job rows the white fill in the table is only a placeholder. Row 115 asks for the
    // colour of job 1 and row 118 for that of job 4; size, outline and shadow still come from the
    // row.
    if (row.id >= kFirstJobStyle && row.id < kFirstJobStyle + kJobCount) {
      fill = getClubJobColorByJob(row.id - kFirstJobStyle + 1);
    }
    // Assignment by id means that a repeated id would silently keep the later row.
    textStyles_[row.id] = createStrokeByArgs(row.size, fill, row.outline, row.outlineColour, row.shadow);
  }
}

// Uses `find` rather than `[]`, so that asking for an unknown id adds no entry;
// `EfRichTextNodeImg` takes the empty name as "no picture".
std::string EfRichTextStyle::getImgNameById(int32_t imageId) const {
  const auto found = imageNames_.find(imageId);
  return found == imageNames_.end() ? std::string() : found->second;
}

engine::FontDefinition EfRichTextStyle::getTTFConfigById(int32_t styleId) const {
  const auto found = textStyles_.find(styleId);
  // A style number typed into markup need not have a row, so the fallback below is built on the
  // spot and the caller always gets a usable definition.
  if (found != textStyles_.end()) return found->second;
  return createStrokeByArgs(kDefaultFontSize, kWhite, false, kBlack, false);
}

int32_t EfRichTextStyle::getClubJobStyleIdByJob(int32_t job) {
  // Job 3 gives 115 + 3 - 1 = 117. Job 1 needs no case of its own, as it shares 115 with zero,
  // negative and too large values.
  if (job >= 2 && job <= kJobCount) return kFirstJobStyle + job - 1;
  return kFirstJobStyle;
}
