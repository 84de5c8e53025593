// Arbitrary bytes as the text of a hall chat row: a notice on each tab, an
// exchange request and a player's typed line; and as the reply of a row's
// head menu (its relations, whose menus have one to four entries) and of the
// private tab's profile ask (no card longer than the reply). Nothing crashes; read as rich
// text a row shows no picture but the typed emoticons, no style but the
// row's own (typed text, notice, link) and no touchable run but event 2.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/component/EfRichTextMarkup.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatPlayerUI.h"
#include "support/WithinBound.h"

namespace {

void check(const std::string& markup) {
  EfRichTextMarkup::Result result;
  EfRichTextMarkup::read(markup, result);
  if (!result.coloursValid || !result.eventsValid) std::abort();
  for (const auto& picture : result.pictures) {
    if (picture.imageId < 100 || picture.imageId > 166) std::abort();
  }
  for (const auto& character : result.characters) {
    if (character.styleId != HallChatCell::kMessageStyle && character.styleId != HallChatCell::kNoticeStyle &&
        character.styleId != HallChatCell::kLinkStyle) {
      std::abort();
    }
  }
  for (const auto& hot : result.hot) {
    if (hot.event != 2) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int32_t mode = 1; mode <= 3; ++mode) {
    const HallChatCell::NoticeText notice = HallChatCell::transMessageJson(text, mode);
    if (notice.set) check(notice.markup);
  }
  const HallChatCell::ExchangeRequest request = HallChatCell::transExchangeJson(text);
  if (request.name.size() > size) std::abort();
  check(HallChatCell::messageMarkup(text));
  std::vector<HallChatCell::Relation> relations;
  HallChatCell::readRelations(text, relations);
  for (const HallChatCell::Relation& relation : relations) {
    const size_t entries = HallChatCell::headMenuEntries(relation.canInvite, relation.isFriend, 3).size();
    if (entries < 1 || entries > 4) std::abort();
  }
  std::vector<HallChatPlayerUI::Profile> profiles;
  HallChatPlayerUI::readProfiles(text, profiles);
  if (profiles.size() > size) std::abort();
  for (const HallChatPlayerUI::Profile& profile : profiles) {
    if (profile.name.size() > size || profile.titleText.size() > size) std::abort();
    fuzzsupport::requireWithin(profile.name, kNicknameBound);
    fuzzsupport::requireWithin(profile.titleText, kOwnTitleBound);
  }
  return 0;
}
