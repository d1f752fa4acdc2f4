#pragma once

#include <string>
#include <string_view>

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
