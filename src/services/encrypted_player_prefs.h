#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Values in the preference store with a check beside each, so that an edit made outside the
/// program is noticed. A value under key K is stored in the clear; "K_encryption_check" holds the
/// MD5 of "type_privateKey_keys[i]_valueText" and "K_used_key" the index i, picked at random on
/// each write. A getter whose check does not hold returns the caller's default; nothing is repaired.
/// The private key is a build setting (STILLBLADE_PREFS_PRIVATE_KEY): builds that must read each
/// other's data share it.
class EncryptedPlayerPrefs {
public:
    EncryptedPlayerPrefs() = delete;

    /// The key table, one entry of which goes into each digest. With an empty table a setter stores
    /// the value without check entries (logged), and every getter returns its default.
    static std::vector<std::string> keys;

    static void SetInt(std::string_view key, int value);
    /// The check covers floor(value × 1000): a change below a thousandth passes it.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    /// Whether the value entry exists; its check entries are not looked at.
    static bool HasKey(std::string_view key);
    /// Removes the value and both check entries.
    static void DeleteKey(std::string_view key);

    /// The lowercase hexadecimal MD5 of the text's UTF-8 bytes.
    static std::string Md5(std::string_view strToEncrypt);
    /// Writes the check entries of a value text under a random entry of the table.
    static void SaveEncryption(std::string_view key, std::string_view type, std::string_view value);
    /// Whether the stored check entries match the value text. A stored index outside the table fails.
    static bool CheckEncryption(std::string_view key, std::string_view type, std::string_view value);

    /// The text a float's check covers: floor(value × 1000) in single precision, whole, with no
    /// decimal point ("1500" for 1.5, "-1" for -0.0001). Past 2^24 in magnitude the product is
    /// written as the shortest digits that read back, filled out with zeros; "inf" past the float range.
    static std::string FloatValueText(float value);
};
