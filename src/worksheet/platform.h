#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabulo {

// The outside effects the core needs. The window layer implements them with
// Qt, the tests with fakes.

// SaveDiscardCancel is the question before work would be lost: 保存, 破棄
// and キャンセル, answered Save, Discard or Cancel (Escape and closing the box
// are Cancel). YesNo asks before something is replaced: はい and いいえ, with
// いいえ focused, so Enter, Escape and closing the box all answer No.
// RestoreDeleteLater offers work left behind: 復元 (focused), 削除 and 後で;
// Escape and closing the box answer Later, which loses nothing.
enum class Buttons { Ok, OkCancel, SaveDiscardCancel, YesNo, RestoreDeleteLater };
enum class Answer { Ok, Cancel, Save, Discard, Yes, No, Restore, Delete, Later };

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // Modal: returns when the user has answered.
    virtual Answer show(std::u32string_view text, std::u32string_view title, Buttons buttons) = 0;
};

class CurrentDirectory {
public:
    virtual ~CurrentDirectory() = default;
    virtual std::string get() = 0;
    // False when the directory does not exist or cannot be entered; the
    // current directory is then unchanged.
    virtual bool set(const std::string& path) = 0;
};

// The process's own current directory, through std::filesystem.
class ProcessDirectory final : public CurrentDirectory {
public:
    std::string get() override;
    bool set(const std::string& path) override;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::u32string text() = 0;
    virtual void setText(const std::u32string& text) = 0;
    // One clipboard item in two forms, for programs that paste cells from
    // HTML; where the clipboard holds only text, the text.
    virtual void setTextAndHtml(const std::u32string& text, const std::u32string& html)
    {
        static_cast<void>(html);
        setText(text);
    }
};

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts the program without a shell and without waiting for it; false
    // when it could not be started.
    virtual bool start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

}  // namespace tabulo
