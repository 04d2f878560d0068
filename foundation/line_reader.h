// The line reader rg_KorvelDouRuYiHangLei, which walks one text line by line, and UniqueLines.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/object.h"
#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// Holds one whole text and a position in it. The caller assigns Text, calls SetText to choose
// the line break, then reads while Position <= LastIndex. Every break ends a line; the text
// after the last break is a last line of its own when it is not empty.
class rg_KorvelDouRuYiHangLei : public CTesObject {
    TES_CLASS(rg_KorvelDouRuYiHangLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelDouRuYiHangLei")

    int64_t Position = 0;   // first code unit of the next line
    CWString Text;          // the text being read; the reader never changes it
    CWString LineBreak;     // chosen by SetText, never empty after it
    int64_t LastIndex = 0;  // length of the text - 1 when SetText ran (-1 for the empty text)
    int32_t BreakLength = 0;

    // Chooses the line break and starts at the beginning. An empty argument or "\r\n" lets the
    // text decide: "\r\n" when it holds one, else "\r" when it holds one, else "\n". Any other
    // argument is the break itself.
    void SetText(std::u16string_view lineBreak = {});

    // The next line without its break, into `line`; the position moves behind the break. At
    // the end the line is empty and nothing moves. `lineBreak` (optional) receives the break,
    // or the empty text when the line was the last one and no break ended it.
    void ReadLine(CWString& line, CWString* lineBreak = nullptr);

    // The same without copying: a view of the next line inside Text, valid while Text is
    // unchanged. Reading a whole log this way allocates nothing per line.
    std::u16string_view ReadLineView();

    // The same, whatever break was chosen: the line ends at CRLF, at LF or at a CR that no LF
    // follows, whichever comes first. Logs joined from several servers mix all three.
    std::u16string_view ReadLineViewAtAnyBreak();

    bool IsAtEnd() const { return Position > LastIndex; }

    // Equal fields.
    bool Equals(const CTesObject& other) const override;
    // Stream form: the fields in declaration order, the integers as 4 bytes each. A text whose
    // form can be written (under 1 Gi units) has positions that fit; a position that does not
    // refuses the save (-4) rather than write a cut value, and so do a negative position and a
    // last index below -1, which no reading leaves. Save writes the reader as it reads the text
    // it holds now (see SavedPositions), so every form it writes loads and reads the same
    // lines. A form whose fields disagree with its text (see IsConsistent) is refused like a
    // short one (-3); the reader is then unchanged.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // The fields agree with the text as SetText and reading leave them: BreakLength is the
    // break's length, LastIndex lies inside the text (or is -1, or 0 for an empty text as a new
    // reader has it), and Position lies between the start and where the last read leaves it.
    // LastIndex may also be the text's length when a read at the end of the text is still to
    // come: at the end itself, or when the text ends in a break (see SavedPositions).
    bool IsConsistent() const;

private:
    // Whether the text ends in its break, or in a CR or LF, which end a line for any break.
    bool EndsInBreak() const;
    // Position and LastIndex as Save writes them. SetText measured the text, which may have
    // been shortened since: reading then clamps the position to the text, and while LastIndex
    // lies beyond it a read at its end still gives one empty line. Both are written clamped to
    // the text with the same lines to come; a reader that agrees with its text keeps its own.
    void SavedPositions(int64_t& position, int64_t& lastIndex) const;
    // Index of the next break at or after `from`, -1 when there is none.
    int64_t FindBreak(int64_t from) const;
    // The line at the position (which is not past the end); moves the position behind it.
    std::u16string_view NextLine(bool& broken);
};

// Replaces the text by its lines without repetitions: the first line of every key is kept, in
// input order, joined by the break (none at the end). The key is the whole line, or with a
// separator the part before its first occurrence. The break "", "换行" and the escapes "\\r\\n",
// "\\r", "\\n" are normalised to the real breaks and written back; "\r\n" lets the text decide
// which break to read by. `count` (optional) is increased by the number of lines kept.
void UniqueLines(CWString& text, CWString& lineBreak, std::u16string_view separator = {}, int64_t* count = nullptr);

}  // namespace rg_Korvel_MingLingJi
