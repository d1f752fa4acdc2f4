#pragma once

#include <string>
#include <string_view>

#include "base/cp932.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"

namespace tabulo::bench {

// A full 80 x 80 worksheet holding the kind of texts a ruled drawing has:
// box-drawing pieces, full-width text, pairs of half-width characters and
// empty cells, in a repeating pattern.
inline void FillTypical(ProgramState& state)
{
    static const std::u32string texts[] = {U"┌", U"─", U"┐", U"│", U"表", U"12", U"", U"ab", U"━", U""};
    SetWorksheetSize(state, 80, 80);
    for (int r = 1; r < 80; ++r)
        for (int c = 1; c < 80; ++c)
            state.worksheet.setText(r, c, texts[(r * 7 + c * 3) % 10]);
}

// A full 80 x 80 worksheet with text in every cell, as a file of a dense
// drawing brings it: box-drawing pieces, kana and pairs of digits, about 300
// distinct texts.
inline void FillFull(ProgramState& state)
{
    SetWorksheetSize(state, 80, 80);
    for (int r = 1; r < 80; ++r)
        for (int c = 1; c < 80; ++c) {
            const int i = (r * 79 + c) % 300;
            std::u32string text;
            if (i < 128)
                text = std::u32string(1, char32_t(0x2500 + i));
            else if (i < 211)
                text = std::u32string(1, char32_t(0x3041 + i - 128));
            else
                text = {char32_t(U'0' + i / 10 % 10), char32_t(U'0' + i % 10)};
            state.worksheet.setText(r, c, text);
        }
}

// A full 80 x 80 worksheet whose 6,241 cells each hold a text of their own,
// as a kanji list or a dictionary has them: the kanji of code page 932 in
// code order.
inline void FillDistinct(ProgramState& state)
{
    SetWorksheetSize(state, 80, 80);
    std::string code(2, '\0');
    unsigned next = 0x889F;  // the first kanji
    for (int r = 1; r < 80; ++r)
        for (int c = 1; c < 80; ++c) {
            char32_t ch = 0xFFFD;
            while (ch == 0xFFFD) {
                code[0] = char(next >> 8U);
                code[1] = char(next & 0xFFU);
                ch = DecodeCp932Character(code, 0).ch;
                ++next;
            }
            state.worksheet.setText(r, c, std::u32string(1, ch));
        }
}

// A message box the user answers the same way every time, without a window.
class FixedAnswer final : public MessageBox {
public:
    explicit FixedAnswer(Answer answer) : m_answer(answer) {}
    Answer show(std::u32string_view /*text*/, std::u32string_view /*title*/, Buttons /*buttons*/) override
    {
        return m_answer;
    }

private:
    Answer m_answer;
};

// A clipboard that keeps what it is given, in memory.
class KeepingClipboard final : public Clipboard {
public:
    std::u32string text() override { return m_text; }
    void setText(const std::u32string& text) override { m_text = text; }

private:
    std::u32string m_text;
};

}  // namespace tabulo::bench
