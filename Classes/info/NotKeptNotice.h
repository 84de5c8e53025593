#pragma once
// What a local store tells the player when its writes are not kept (a full
// disk, a file that cannot be made): one error toast with the text of the
// store's language key, the first time only, however many writes fail after.
//
// Main thread only.
class NotKeptNotice {
 public:
  static constexpr float kToastSeconds = 2.0f;

  explicit NotKeptNotice(const char* languageKey) : languageKey_(languageKey) {}

  // `stored`, after the first false has told the player.
  bool kept(bool stored);

 private:
  const char* languageKey_;
  bool told_ = false;
};
