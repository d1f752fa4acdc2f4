#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "worksheet/platform.h"

namespace tabulo::testing {

inline Answer FocusedAnswer(Buttons buttons)
{
    switch (buttons) {
        case Buttons::SaveDiscardCancel:
            return Answer::Save;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::RestoreDeleteLater:
            return Answer::Restore;
        case Buttons::Ok:
        case Buttons::OkCancel:
            break;
    }
    return Answer::Ok;
}

// Records every message box and answers from a script; once the script runs
// out it answers with the focused button, as Enter would (OK, 保存 for the
// question about unsaved changes, いいえ before a file is replaced, 復元 for
// left work).
class FakeMessageBox : public MessageBox {
public:
    struct Shown {
        std::u32string text;
        std::u32string title;
        Buttons buttons;
    };

    Answer show(std::u32string_view text, std::u32string_view title, Buttons buttons) override
    {
        shown.push_back({std::u32string(text), std::u32string(title), buttons});
        if (answers.empty())
            return FocusedAnswer(buttons);
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Shown> shown;
    std::deque<Answer> answers;
};

class FakeDirectory : public CurrentDirectory {
public:
    explicit FakeDirectory(std::string current, std::vector<std::string> existing = {})
        : current(std::move(current)), existing(std::move(existing))
    {
    }
    std::string get() override { return current; }
    bool set(const std::string& path) override
    {
        if (std::ranges::find(existing, path) == existing.end())
            return false;
        current = path;
        return true;
    }

    std::string current;
    std::vector<std::string> existing;
};

class FakeClipboard : public Clipboard {
public:
    std::u32string text() override { return content; }
    void setText(const std::u32string& text) override
    {
        content = text;
        html.clear();
    }
    void setTextAndHtml(const std::u32string& text, const std::u32string& withHtml) override
    {
        content = text;
        html = withHtml;
    }
    std::u32string content;
    std::u32string html;  // empty unless the last item had an HTML form
};

}  // namespace tabulo::testing
