#pragma once
// One row of the friend list: the other player's head, sex, rank, nickname,
// alliance and intimacy, and on the right by the entry's type either the two
// buttons of a friend application or a line of text (online or last seen for
// a friend, the pending item request otherwise). The nickname and alliance
// name are other players' texts and go to plain labels only. The row keeps a
// copy of its entry; the list decides which entry it shows.
#include <cstdint>
#include <string>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"

class EfRichText;
class EffectsLayer;
class PlayerHeadUI;
namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

class SocialFriendCell : public engine::Layer,
                         public engine::LayoutMemberAssigner,
                         public engine::LayoutNodeLoadedListener {
 public:
  // The friend entry, as the friends page reads it from the list reply.
  struct SocialFriendCellInfo {
    int32_t type = 0;  // 1 application, 2 request received, 3 request sent, 4 friend
    std::string playerId;
    int32_t serverId = 0;
    std::string nickname;
    int32_t headId = 0;
    int32_t headFrameId = 0;
    int32_t sex = 0;
    int32_t rankLevel = 0;
    int32_t allianceId = 0;
    std::string allianceName;
    int32_t offlineTime = 0;  // seconds; 0 or less: online now
    int32_t intimacy = 0;
    int32_t itemId = 0;
    int32_t itemCount = 0;
    int32_t operationId = 0;
    bool selected = false;
  };
  enum EntryType : int32_t { kApplication = 1, kRequestReceived = 2, kRequestSent = 3, kFriend = 4 };
  // The parts of a row a touch can land on.
  enum TouchPart : int { kPartElsewhere = 0, kPartOk = 1, kPartRefuse = 2, kPartHead = 3 };

  static constexpr const char* kClassName = "SocialFriendCell";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/SocialFriendCell.ccbi";
  static constexpr int kButtonTitleTag = 1;

  static SocialFriendCell* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void updateCellData(SocialFriendCellInfo info);
  void setCellSelected(bool selected);
  // The screen point lies in the node's box (in its parent's space), shown or not.
  static bool isTouchedNode(const engine::Node* node, const engine::Vec2& point);
  // The part under the screen point: accept, refuse, head, else elsewhere.
  int touchedPart(const engine::Vec2& point) const;
  const std::string& getPid() const { return info_.playerId; }
  const SocialFriendCellInfo& getInfo() const { return info_; }

  virtual int getIndex() const { return index_; }
  virtual void setIndex(int index) { index_ = index; }
  virtual PlayerHeadUI* getHeadSp() const { return headSp_; }
  virtual void setHeadSp(PlayerHeadUI* head) { headSp_ = head; }
  virtual EffectsLayer* getRefuseBtn() const { return refuseBtn_; }
  virtual void setRefuseBtn(EffectsLayer* button) { refuseBtn_ = button; }
  virtual EffectsLayer* getOkBtn() const { return okBtn_; }
  virtual void setOkBtn(EffectsLayer* button) { okBtn_ = button; }
  EfRichText* getRightDesc() const { return richText_; }

 private:
  void setRichText(const std::string& markup);

  int index_ = -1;
  SocialFriendCellInfo info_;
  PlayerHeadUI* headSp_ = nullptr;
  engine::Sprite* sexIcon_ = nullptr;
  engine::Sprite* medal_ = nullptr;
  engine::Label* userName_ = nullptr;
  engine::Label* medalName_ = nullptr;
  engine::Label* teamName_ = nullptr;
  engine::Label* intimacy_ = nullptr;
  engine::Node* rightDescNode_ = nullptr;
  EffectsLayer* refuseBtn_ = nullptr;
  EffectsLayer* okBtn_ = nullptr;
  engine::Node* rightBtnNode_ = nullptr;
  engine::NineSliceSprite* cellBg_ = nullptr;
  engine::NineSliceSprite* select_ = nullptr;
  engine::Label* battleTeamLab_ = nullptr;
  engine::Label* intimacyLab_ = nullptr;
  engine::Label* friendDesc_ = nullptr;
  engine::Node* centNode_ = nullptr;
  EfRichText* richText_ = nullptr;
};

class SocialFriendCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
