// What the fuzz targets share: the application object some readers need, and ways to read a
// fuzzer's bytes as choices and texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Makes the platform's application object once, on Qt's offscreen platform: the grid, the page
// parser's message pumping and the picture decoders need it. LLVMFuzzerInitialize calls it.
void StartFuzzApplication();

// Reports a broken promise of the code under test and aborts, which the fuzzer records.
[[noreturn]] void FuzzFail(const char* what);

// A fuzzer's input read from the front: single bytes for choices, then pieces and the rest.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size)
        : m_Bytes(reinterpret_cast<const char*>(data), size) {}

    // The next byte; 0 once the input is used up.
    uint8_t TakeByte();
    // The bytes up to the next zero byte (which is dropped), or all the rest.
    std::string_view TakePiece();
    // Everything not taken yet.
    std::string_view TakeRest();

private:
    std::string_view m_Bytes;
};

// How bytes become a UTF-16 text: every byte one unit (Latin-1), UTF-8 (invalid sequences as
// U+FFFD), or UTF-16LE code units as they are (unpaired surrogates included).
enum class TextForm { Latin1, Utf8, Utf16 };
TextForm TextFormOf(uint8_t choice);
std::u16string BytesToText(std::string_view bytes, TextForm form);
