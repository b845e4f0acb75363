#pragma once

#include "framework/Test.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

/// True for a character that ends a section name.
bool IsBreakCharB(int c);

/// The base of the factory tests that work through the management processor.
class TavrinTest : public Persisted<TavrinTest, Test> {
public:
    static constexpr auto className = "TavrinTest";

    TavrinTest() = default;
    TavrinTest(const std::string& name, Device* device);

    void ReadAndWrite(ptstream& stream) override;

    /// Finds an item of a PCA record, and gives the position and length of its data: 0 when found, else 1.
    /// The tag is the first byte of a large or an end item, the sub-tag of a vendor item, and bits 3 to 6
    /// of any other.
    static int iic_find_PCA_tag(std::span<const std::uint8_t> image, std::uint8_t tag, std::uint8_t& position,
                                std::uint16_t& length);

    /// 0 when the device holds a PCA record of at least that revision, else 1.
    int iic_confirm_PCA(std::uint16_t minimumRevision) const;

    /// Reads the device's bytes from offset 0, no more than a packet buffer holds.
    void FillBuffer(std::span<std::uint8_t> buffer) const;

    // Four, or two, hexadecimal digits; any other character counts as 0. Only the word takes lower case.
    static std::uint16_t ConvertStringtoWord(std::string_view text);
    static std::uint8_t ConvertStringtoByte(std::string_view text);

    // The characters that end a string, and those that end a token.
    static bool IsBreakCharX(int c);
    static bool IsBreakChar(int c);

    // Characters as signed bytes, with one of push-back; -1 is the end of the input.
    int k_fgetc(std::FILE* in);
    int k_ungetc(int c);
    static int k_fputc(int c, std::FILE* out);

    // The readers skip comments, from "!" to the end of the line. The "Ini" ones copy their input to `out`.
    int GetNext(std::FILE* in);
    int GetNextIni(std::FILE* in, std::FILE* out);

    // False at the end of the input. A string has up to 50 characters and may hold blanks; a token up to 30.
    bool GetString(std::FILE* in, std::string& token);
    bool GetToken(std::FILE* in, std::string& token);

    /// As GetToken; a section header is one token, without its closing bracket.
    bool GetTokenIni(std::FILE* in, std::FILE* out, std::string& token);

    static int strncasecmp(std::string_view left, std::string_view right, int count);
    static char* strupr(char* text);

protected:
    bool DoRun(const XmlObject& /*request*/) override { return true; }

private:
    bool ReadToken(std::FILE* in, bool (*isBreak)(int), std::size_t maxLength, std::string& token);

    std::int32_t ungetChar_ = 0;
    std::int32_t ungetPending_ = 0;
};
