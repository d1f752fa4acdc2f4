#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/file_name.h"
#include "worksheet/file_mode.h"
#include "worksheet/open_encoding.h"
#include "worksheet/save_encoding.h"

namespace tabulo {

class CurrentDirectory;
struct DocumentState;
struct FileState;
class MessageBox;
struct ProgramState;
class TextFileSystem;

// The logic of the file chooser formFile. The dialog owns one FileChooser,
// calls one function below per event and shows the struct's fields; it
// closes itself when isOpen turns false.

inline constexpr std::u32string_view kChooserCaptionOpen = U"ﾌｧｲﾙを開く";
inline constexpr std::u32string_view kChooserCaptionSave = U"ﾌｧｲﾙに保存";
inline constexpr std::u32string_view kChooserCaptionDesign = U"ﾌｧｲﾙの選択";
inline constexpr std::u32string_view kDefaultFilePattern = U"*.txt";

// The save mode's encoding box: its choices in the order it lists them.
struct SaveEncodingChoice {
    SaveEncoding encoding;
    std::u32string_view caption;
};
inline constexpr std::array<SaveEncodingChoice, 3> kSaveEncodingChoices{{
    {SaveEncoding::Cp932, U"Shift_JIS"},
    {SaveEncoding::Utf8, U"UTF-8"},
    {SaveEncoding::Utf8Bom, U"UTF-8 (BOM)"},
}};

// The open mode's encoding box: 自動判別 first, as it starts, then the
// encodings a user can insist on when the guess is wrong.
struct OpenEncodingChoice {
    OpenEncoding encoding;
    std::u32string_view caption;
};
inline constexpr std::array<OpenEncodingChoice, 4> kOpenEncodingChoices{{
    {OpenEncoding::Detect, U"自動判別"},
    {OpenEncoding::Cp932, U"Shift_JIS"},
    {OpenEncoding::Utf8, U"UTF-8"},
    {OpenEncoding::Utf16, U"UTF-16"},
}};

// The caption names what OK will do: it follows FileMode.
std::u32string_view FileChooserCaption(FileMode fileMode);

// A file name against a pattern with * (any run of characters) and ? (any
// one character). Letters A-Z match regardless of case, so "*.txt" also
// lists README.TXT, as users of the pattern expect.
bool MatchesPattern(std::u32string_view name, std::u32string_view pattern);

// The names in one directory as the system's bytes, each list sorted.
struct DirectoryEntries {
    std::vector<std::string> directories;
    std::vector<std::string> files;
};

// Drives, directories and files as the chooser browses them. A "drive" is a
// root of the file system: on Linux there is one, "/" (what QDir::drives()
// reports there too); a platform with drive letters lists one root per
// letter. Paths and names are the platform's bytes, whatever encoding they
// were written in; they reach the system calls unchanged.
class FileBrowser {
public:
    virtual ~FileBrowser() = default;
    virtual std::vector<std::string> drives() = 0;
    // Empty when the directory cannot be read (removed, no permission, a
    // drive without a disk).
    virtual std::optional<DirectoryEntries> list(const std::string& directory) = 0;
};

// The local file system through std::filesystem. Names beginning with "."
// are hidden on Linux and are left out; links are followed.
class LocalFileBrowser final : public FileBrowser {
public:
    std::vector<std::string> drives() override;
    std::optional<DirectoryEntries> list(const std::string& directory) override;
};

// The drive (root) a directory lies on: "/" on Linux.
std::string DriveOf(const std::string& directory);
// The directories from the drive's root down to `directory` itself, as the
// directory list shows them above the subdirectories.
std::vector<std::string> DirectoryChain(const std::string& directory);
// How the directory list shows a directory of the chain: its last part
// ("/" for the root).
std::u32string DirectoryLabel(const std::string& directory);
// Directory, separator and name, with no doubled separator at a root.
std::string JoinPath(const std::string& directory, const std::string& name);
// The user's home directory (HOME, else the password database's entry), or
// empty when neither names one.
std::string HomeDirectory();
// The path OK works on, or nothing when the name box holds no path (it is
// empty or still a pattern with * or ?). A name box that shows one of the
// directory's `files` names that file by its own bytes, whatever their
// encoding. An absolute path stands as typed, "~" and "~/..." lie in `home`
// (when it is known), and anything else lies in `directory`, all of them in
// UTF-8. The path may name a directory.
std::optional<std::string> BuildChosenPath(const std::string& directory, std::u32string_view nameBox,
                                           const std::vector<ListedName>& files, const std::string& home = {});
// Where the worksheet's file (the caption's, state.file.document) lies: its name
// as the chooser took it, in the directory the chooser showed then, reached
// through that directory's listing as the chooser reached it. Nothing for a
// sheet of no file.
std::optional<std::string> DocumentFilePath(const DocumentState& document, FileBrowser& browser,
                                            const std::string& home);
// A typed directory path as the lists show it: "." and ".." taken out as a
// shell's cd takes them (from the path as written, so "link/.." is where the
// link stands), and no separator at the end but the root's.
std::string ShownDirectoryPath(const std::string& path);

struct FileChooser {
    bool isOpen = false;
    std::vector<std::string> drives;          // Drive1's list
    std::string drive;                        // Drive1: the drive shown
    std::string directory;                    // Dir1: the directory shown
    std::vector<std::string> directoryChain;  // Dir1: root .. directory
    std::vector<ListedName> subdirectories;   // Dir1: names below it
    std::u32string nameBox;                   // Text4: name and pattern
    std::vector<std::u32string> files;        // File1: shown names matching nameBox
    std::vector<ListedName> directoryFiles;   // every file of the directory
    // Combo1, the encoding box, shown in save mode.
    SaveEncoding saveEncoding = SaveEncoding::Cp932;
    // Combo2, the encoding box shown in open mode.
    OpenEncoding openEncoding = OpenEncoding::Detect;
    // Where "~" in the name box leads, found when the chooser opens.
    std::string homeDirectory;
};

// mnFile(0) and mnFile(1): FileMode := mode. A closed chooser opens anew at
// the current directory, its name box offering LastFileName (else "*.txt").
// An open one keeps its lists and name box; its caption follows FileMode, so
// it names what its OK will do, and the window only brings it forward. The
// save mode's encoding box shows the state's SaveEncoding whenever the
// chooser opens or comes into save mode; the open mode's box likewise shows
// the state's OpenEncoding.
void OnFileMenu(FileState& file, FileChooser& chooser, FileMode mode, FileBrowser& browser,
                CurrentDirectory& currentDirectory);

// Drive1 changed: the lists move to the drive (to the current directory when
// it lies there, else to the drive's root), which becomes current. While a
// step fails the box "ﾃﾞｨｽｸの準備ができてますか?" offers to retry; Cancel
// leaves the directory and file lists as they were (the drive list keeps
// showing the chosen drive).
void OnChooserDriveChanged(FileChooser& chooser, const std::string& drive, FileBrowser& browser,
                           CurrentDirectory& currentDirectory, MessageBox& messages);

// Dir1 changed (a subdirectory or a directory of the chain was opened): the
// lists show the directory, which becomes the current directory, so the
// chooser opens there next time. Failing steps get the same retry box.
void OnChooserDirectoryChanged(FileChooser& chooser, const std::string& directory, FileBrowser& browser,
                               CurrentDirectory& currentDirectory, MessageBox& messages);

// Text4 edited (or set by the program): the file list's pattern is the whole
// text.
void OnChooserNameChanged(FileChooser& chooser, std::u32string text);

// File1 clicked: the shown name goes into the name box (and so becomes the
// pattern); OK reaches the file through its bytes.
void OnChooserFileClicked(FileChooser& chooser, const std::u32string& name);

// An encoding box changed by the user. The choice holds from OK on.
void OnChooserEncodingChanged(FileChooser& chooser, SaveEncoding encoding);
void OnChooserEncodingChanged(FileChooser& chooser, OpenEncoding encoding);

// What OK came to.
enum class ChooserOkOutcome {
    Closed,          // the file was read or written, or nothing was pending: the chooser closed
    DirectoryShown,  // the name box named a directory, which the lists show now
    StaysOpen,       // the user gave up in a box: the chooser stays as it was
    NameToEdit,      // the user would not replace a file: the name box's name is to be edited
};

// Whether a save to `path` would replace an existing file other than the
// one the worksheet belongs to (the caption's file, state.file.document). Real
// paths are compared, so "./a.txt" or a link to the caption's file is that
// file.
bool SaveReplacesAnotherFile(const FileState& file, const FileChooser& chooser, const std::string& path,
                             TextFileSystem& files, FileBrowser& browser);
// "{name} は既にあります。" with the last part of the name box's path.
std::u32string FileExistsQuestion(std::u32string_view nameBox);

// Command1(0) "OK": builds the path from the directory and the name box
// (BuildChosenPath). A directory there is entered as Dir1 enters one (it
// becomes the current directory, under the same retry box), and the name
// box offers "*.txt" again. Otherwise OK runs ReadTextFile (FileMode::Open,
// which first makes the open box's choice the state's OpenEncoding and reads
// with it) or WriteTextFile (FileMode::Save, which first makes the save
// box's choice the state's SaveEncoding); any other FileMode does nothing.
// A save that would replace another file asks first (FileExistsQuestion,
// はい / いいえ); いいえ writes nothing and leaves the name to be edited.
// A failing step shows "ファイル関係のエラーです"; after Cancel there the
// chooser stays open, otherwise it closes.
// `beforeRead` runs once the path names a file to open, right before it is
// read (the window empties the sheet there after 破棄).
ChooserOkOutcome OnChooserOk(ProgramState& state, FileChooser& chooser, TextFileSystem& files, FileBrowser& browser,
                             CurrentDirectory& currentDirectory, MessageBox& messages,
                             const std::function<void()>& beforeRead = {});

// Command1(1) "ｷｬﾝｾﾙ", or the window closed from its frame: closes without
// reading or writing; FileMode and LastFileName stay.
void OnChooserCancel(FileChooser& chooser);

}  // namespace tabulo
