/*
 * Stores preferences together with a digest and checks that digest on reading. Each typed setter
 * writes the value, turns it into text and passes it to SaveEncryption; the matching getter
 * rebuilds the same text from the stored value and lets CheckEncryption decide between that value
 * and the caller's default. Both sides must agree on the type word, the text form, the private key
 * and the table in `keys`, which has to be filled before the first call.
 */
#include "services/encrypted_player_prefs.h"

#include <cmath>
#include <string>

#include "platform/core/float_text.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "platform/services/md5.h"

#ifndef STILLBLADE_PREFS_PRIVATE_KEY
#error "the build gives the private key (the CMake cache variable STILLBLADE_PREFS_PRIVATE_KEY)"
#endif

// Stored data refers to entries by position, so changing or reordering them makes values saved
// under them fail their check; appending entries keeps old values readable.
std::vector<std::string> EncryptedPlayerPrefs::keys;

namespace {

constexpr std::string_view kPrivateKey = STILLBLADE_PREFS_PRIVATE_KEY;
static_assert(kPrivateKey.size() == 20, "the private key has 20 letters and digits");

std::string CheckKey(std::string_view key) { return std::string(key) + "_encryption_check"; }
std::string IndexKey(std::string_view key) { return std::string(key) + "_used_key"; }

std::string Digest(std::string_view type, const std::string& tableText, std::string_view value) {
    std::string joined;
    // The 3 extra characters are the underscores between the four parts.
    joined.reserve(type.size() + kPrivateKey.size() + tableText.size() + value.size() + 3);
    // The type word keeps equal texts apart: the integer 1 and the string "1" give different
    // digests.
    joined.append(type).append("_").append(kPrivateKey).append("_").append(tableText).append("_").append(value);
    return sb::Md5Hex(std::string_view(joined));
}

}  // namespace

std::string EncryptedPlayerPrefs::Md5(std::string_view strToEncrypt) { return sb::Md5Hex(strToEncrypt); }

std::string EncryptedPlayerPrefs::FloatValueText(float value) {
    // 2.3456 becomes 2345.6 and then 2345. Setter and getter share this rounding, so another
    // factor would invalidate the floats already stored.
    const float thousandths = std::floor(value * 1000.0f);
    return sb::FloatText(thousandths);
}

void EncryptedPlayerPrefs::SaveEncryption(std::string_view key, std::string_view type, std::string_view value) {
    if (keys.empty()) {
        sb::Log("EncryptedPlayerPrefs: the key table is empty, so '" + std::string(key) + "' is stored unchecked");
        return;
    }
    const int index = sb::GlobalRandom().Range(0, static_cast<int>(keys.size()));
    sb::Prefs().SetString(CheckKey(key), Digest(type, keys[index], value));
    sb::Prefs().SetInt(IndexKey(key), index);
}

bool EncryptedPlayerPrefs::CheckEncryption(std::string_view key, std::string_view type, std::string_view value) {
    // A missing index reads as 0, which can be a valid position, so it is the HasKey test below
    // that turns away a value saved without a check.
    const int index = sb::Prefs().GetInt(IndexKey(key), 0);
    // An edited index (or a shorter table than the writer's) cannot name a table text.
    if (index < 0 || index >= static_cast<int>(keys.size())) return false;
    const std::string checkKey = CheckKey(key);
    if (!sb::Prefs().HasKey(checkKey)) return false;
    return sb::Prefs().GetString(checkKey) == Digest(type, keys[index], value);
}

// Writing a different value straight to sb::Prefs under this key would leave the old digest
// behind, and GetInt would then return its default.
void EncryptedPlayerPrefs::SetInt(std::string_view key, int value) {
    sb::Prefs().SetInt(key, value);
    SaveEncryption(key, "int", std::to_string(value));
}

void EncryptedPlayerPrefs::SetFloat(std::string_view key, float value) {
    sb::Prefs().SetFloat(key, value);
    SaveEncryption(key, "float", FloatValueText(value));
}

void EncryptedPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    sb::Prefs().SetString(key, value);
    SaveEncryption(key, "string", value);
}

int EncryptedPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    // The fallback is 0, not defaultValue; for an absent key the failed check is what brings in
    // the caller's default.
    const int value = sb::Prefs().GetInt(key, 0);
    return CheckEncryption(key, "int", std::to_string(value)) ? value : defaultValue;
}

float EncryptedPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float value = sb::Prefs().GetFloat(key, 0);
    return CheckEncryption(key, "float", FloatValueText(value)) ? value : defaultValue;
}

std::string EncryptedPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value = sb::Prefs().GetString(key, "");
    return CheckEncryption(key, "string", value) ? value : std::string(defaultValue);
}

bool EncryptedPlayerPrefs::HasKey(std::string_view key) { return sb::Prefs().HasKey(key); }

// All three entries go together. If the check entries of a stored 0 stayed behind, GetInt would
// read the absent value as 0, match the old digest and return 0 in place of the caller's default.
void EncryptedPlayerPrefs::DeleteKey(std::string_view key) {
    sb::Prefs().DeleteKey(key);
    sb::Prefs().DeleteKey(CheckKey(key));
    sb::Prefs().DeleteKey(IndexKey(key));
}
