#pragma once

#include "worksheet/platform.h"

namespace tabulo {

// The system clipboard through Qt: plain text, and text with an HTML form. On X11 the text put there
// stays on offer only while the program runs.
class QtClipboard final : public Clipboard {
public:
    std::u32string text() override;
    void setText(const std::u32string& text) override;
    void setTextAndHtml(const std::u32string& text, const std::u32string& html) override;
};

}  // namespace tabulo
