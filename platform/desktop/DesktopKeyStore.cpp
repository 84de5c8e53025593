/*
 * Seals short texts with AES-256-GCM under a key kept in a file in the store's folder. Both seal()
 * and open() go through loadKey(), which reads the key on first use, or makes it if there is no
 * file, and then keeps it in memory. A sealed value is the prefix followed by the Base64 of nonce,
 * ciphertext and tag, in that order.
 */
#include "platform/desktop/DesktopKeyStore.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "foundation/Base64.h"

namespace desktop {

namespace {

constexpr const char* kTag = "KeyStore";
constexpr size_t kKeyBytes = 32;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() { return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

const unsigned char* bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

DesktopKeyStore::DesktopKeyStore(std::string folder) : folder_(std::move(folder)) {}

bool DesktopKeyStore::loadKey() {
  // Only a complete key is ever stored in key_, so its length tells whether loading has succeeded;
  // after a failure the next call tries again.
  if (key_.size() == kKeyBytes) return true;
  const std::string path = folder_ + kKeyFile;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char buffer[kKeyBytes];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (got == static_cast<ssize_t>(kKeyBytes)) {
      key_.assign(buffer, kKeyBytes);
      return true;
    }
    // A file of the wrong length is not replaced, since values sealed under the old key could not
    // be opened with a new one.
    IV_LOGW(kTag, "the device key file is damaged; sealed values cannot be opened");
    return false;
  }
  unsigned char fresh[kKeyBytes];
  if (RAND_bytes(fresh, static_cast<int>(kKeyBytes)) != 1) return false;
  // O_EXCL makes this fail if the file already exists, for example when it is there but could not
  // be read, so an existing key is never overwritten. Only the owner may read or write the new
  // file.
  fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    IV_LOGW(kTag, "the device key file cannot be made");
    return false;
  }
  const bool written = ::write(fd, fresh, kKeyBytes) == static_cast<ssize_t>(kKeyBytes);
  ::close(fd);
  if (!written) return false;
  key_.assign(reinterpret_cast<const char*>(fresh), kKeyBytes);
  return true;
}

std::string DesktopKeyStore::seal(const std::string& plain) {
  if (!loadKey()) return std::string();
  // GCM ciphertext is as long as the plain text, so 5 bytes of text need 12 + 5 + 16 = 33 bytes
  // before Base64.
  std::vector<unsigned char> out(kNonceBytes + plain.size() + kTagBytes);
  // A fresh nonce for each value: repeating one under the same key would break GCM's protection.
  // It sits at the front of the output, where open() finds it.
  if (RAND_bytes(out.data(), static_cast<int>(kNonceBytes)) != 1) return std::string();
  CipherContext context = newContext();
  int length = 0;
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(key_), out.data()) != 1 ||
      EVP_EncryptUpdate(context.get(), out.data() + kNonceBytes, &length, bytes(plain),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), out.data() + kNonceBytes + length, &length) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                          out.data() + kNonceBytes + plain.size()) != 1) {
    return std::string();
  }
  std::string text;
  Util_Base64_Encode(out.data(), out.size(), text);
  return kSealedPrefix + text;
}

bool DesktopKeyStore::isSealed(const std::string& text) const {
  // Looks at the prefix only; a text that passes may still fail to open.
  return text.compare(0, std::char_traits<char>::length(kSealedPrefix), kSealedPrefix) == 0;
}

bool DesktopKeyStore::open(const std::string& sealed, std::string* plain) {
  const std::string prefix = kSealedPrefix;
  if (sealed.compare(0, prefix.size(), prefix) != 0 || !loadKey()) return false;
  const std::string text = sealed.substr(prefix.size());
  std::vector<unsigned char> raw(text.size() + 3);
  size_t rawLength = raw.size();
  // Anything shorter than 28 bytes cannot hold a nonce and a tag. Checking that here keeps the
  // subtraction below from wrapping around.
  if (Util_Base64_Decode(text, raw.data(), &rawLength) != 1 || rawLength < kNonceBytes + kTagBytes) return false;
  const size_t cipherLength = rawLength - kNonceBytes - kTagBytes;
  // The extra byte keeps the buffer from being empty when an empty text was sealed.
  std::vector<unsigned char> out(cipherLength + 1);
  CipherContext context = newContext();
  int length = 0;
  int finalLength = 0;
  std::vector<unsigned char> tag(raw.begin() + static_cast<long>(kNonceBytes + cipherLength),
                                 raw.begin() + static_cast<long>(rawLength));
  // The tag must be set before the final step, which compares it and fails if the key, nonce,
  // ciphertext or tag differs.
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(key_), raw.data()) != 1 ||
      EVP_DecryptUpdate(context.get(), out.data(), &length, raw.data() + kNonceBytes,
                        static_cast<int>(cipherLength)) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) != 1 ||
      EVP_DecryptFinal_ex(context.get(), out.data() + length, &finalLength) != 1) {
    return false;
  }
  // Reached only after the tag has matched, so on failure the caller's string is left unchanged.
  plain->assign(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(length + finalLength));
  return true;
}

}  // namespace desktop
