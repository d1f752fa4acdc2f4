#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "worksheet/platform.h"

namespace tabulo::testing {

// Records every message box and answers from a script; once the script runs
// out it answers with the box's first button, as Enter would (OK, or 保存 for
// the question about unsaved changes).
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
            return buttons == Buttons::SaveDiscardCancel ? Answer::Save : Answer::Ok;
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
    void setText(const std::u32string& text) override { content = text; }
    std::u32string content;
};

}  // namespace tabulo::testing
