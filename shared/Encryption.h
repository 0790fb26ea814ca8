// CEncryption: the suite's password-keyed byte cipher for stored passwords. The same call
// enciphers and deciphers, so values stored by earlier builds and by the other programs of the
// suite read back unchanged. It hides a password from a casual look only; the settings file
// that holds the result is readable by its owner alone.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CEncryption {
public:
    // The key starts as the machine-wide setting SOFTWARE\Orvel Consulting\Shared\Encryption
    // "DefaultKey", which ships unset so that the long-standing key applies.
    CEncryption();

    const std::string& InputFileName() const { return m_inputFileName; }
    void InputFileName(const std::string& strValue) { m_inputFileName = strValue; }
    const std::string& OutputFileName() const { return m_outputFileName; }
    void OutputFileName(const std::string& strValue) { m_outputFileName = strValue; }
    // The key text (UTF-8); it takes effect at the next call.
    const std::string& Password() const { return m_password; }
    void Password(const std::string& strValue) { m_password = strValue; }

    // Enciphers `path` into `OutputFileName`, which is replaced, block by block.
    void EncryptFile();
    // Over 16-bit code units: a text of the same length.
    std::u16string EncryptString(const std::u16string& strIn);
    // Over single bytes: the caller gives and gets Windows-1252 bytes; any byte, NUL included,
    // can occur in the result.
    std::string EncryptStringAscii(std::string_view strIn);

    // Hears the share of the input file done, from 0 to 1.
    std::function<void(float& sngPercentage)> FileProgress;

    // The key used when neither the setting nor the caller gives one.
    static constexpr const char* BuiltInKey = "KEVorsanDL";
    // The longest key, in 16-bit code units, whose byte steps stay within the signed 16-bit
    // product the stored values were made with.
    static constexpr std::size_t MaxKeyLength = 64;

private:
    // False, after one message titled `member`, when the key cannot be used.
    bool LoadKey(const char* member);
    void EncryptByte(std::uint8_t& byte);
    std::size_t ReadFile(std::FILE* file, std::vector<std::uint8_t>& buffer, std::size_t maximum,
                         std::uint64_t& remaining);

    std::string m_inputFileName;
    std::string m_outputFileName;
    std::string m_password;
    std::vector<std::uint8_t> m_key;
    std::size_t m_position = 0;
};
