/*
 * Runs the file chooser dialog: each event handler updates one FileChooser, whose fields the
 * dialog displays. Listings come from a FileBrowser as the system's bytes, ListNames turns them
 * into shown names, and refilter narrows the files to those matching the name box. Moving to a
 * directory lists it and makes it current, each under the retry box, before any field changes.
 * OnFileMenu resets a closed chooser and sets isOpen; OK and Cancel clear isOpen. OK turns the
 * directory and name box into a path, enters it if it is a directory, and otherwise reads or
 * writes according to FileMode.
 */
#include "exchange/file_chooser.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/fill_in.h"
#include "base/utf8.h"
#include "exchange/file_system.h"
#include "exchange/retry.h"
#include "exchange/text_file.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

namespace fs = std::filesystem;

// Only ASCII letters fold; other characters compare exactly.
char32_t foldCase(char32_t ch)
{
    return (ch >= U'A' && ch <= U'Z') ? ch - U'A' + U'a' : ch;
}

bool isHidden(const std::string& name)
{
    return !name.empty() && name.front() == '.';
}

// Rebuilds the shown file list from directoryFiles; callers run it after the listing or the name
// box changes.
void refilter(FileChooser& chooser)
{
    chooser.files.clear();
    // A name box starting with "." (say ".*") also lists dot files; the hidden test looks at the
    // bytes, the pattern at the shown name.
    const bool showHidden = !chooser.nameBox.empty() && chooser.nameBox.front() == U'.';
    for (const ListedName& name : chooser.directoryFiles)
        if ((showHidden || !isHidden(name.bytes)) && MatchesPattern(name.shown, chooser.nameBox))
            chooser.files.push_back(name.shown);
}

void show(FileChooser& chooser, const std::string& directory, DirectoryEntries entries)
{
    chooser.directory = directory;
    chooser.directoryChain = DirectoryChain(directory);
    // Hidden subdirectories are dropped whatever the name box holds; only files can be revealed.
    std::erase_if(entries.directories, isHidden);
    chooser.subdirectories = ListNames(entries.directories);
    chooser.directoryFiles = ListNames(entries.files);
    refilter(chooser);
}

// Reads the directory and makes it current, each step under the disk box.
// Nothing of the chooser changes when the user gives up.
bool moveTo(FileChooser& chooser, const std::string& directory, FileBrowser& browser,
            CurrentDirectory& currentDirectory, MessageBox& messages)
{
    // show runs only after both steps succeed, so giving up at either step leaves every field of
    // the chooser untouched. A listing read before a failed set is then discarded.
    std::optional<DirectoryEntries> entries;
    if (!RetryStep(messages, msg::kDiskNotReady, msg::kTitleError,
                   [&] { return (entries = browser.list(directory)).has_value(); }))
        return false;
    if (!RetryStep(messages, msg::kDiskNotReady, msg::kTitleError, [&] { return currentDirectory.set(directory); }))
        return false;
    show(chooser, directory, std::move(*entries));
    return true;
}

}  // namespace

std::u32string_view FileChooserCaption(FileMode fileMode)
{
    switch (fileMode) {
        case FileMode::Open:
            return kChooserCaptionOpen;
        case FileMode::Save:
            return kChooserCaptionSave;
        // Any mode other than Open and Save gets the neutral caption.
        default:
            return kChooserCaptionDesign;
    }
}

bool MatchesPattern(std::u32string_view name, std::u32string_view pattern)
{
    // Greedy with one backtrack point: the last * seen takes one more
    // character whenever the rest fails, which is enough for * and ? and
    // never takes more than name length times pattern length steps.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::u32string_view::npos;
    std::size_t starN = 0;
    // Worked case: name "a.TXT" with pattern "*.txt". The * records starP = 0 and starN = 0. Then
    // "." fails against "a", so the * takes "a" (n = 1). From there ".", "t", "x", "t" match with
    // folded case, and p ends at 5, the pattern's size.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == U'?' || foldCase(pattern[p]) == foldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::u32string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "abc" matches "abc**".
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

std::vector<std::string> LocalFileBrowser::drives()
{
    return {"/"};
}

std::optional<DirectoryEntries> LocalFileBrowser::list(const std::string& directory)
{
    std::error_code error;
    // An unreadable directory gives nothing rather than an empty listing, so callers can tell the
    // two apart.
    fs::directory_iterator it(directory, error);
    if (error)
        return std::nullopt;
    DirectoryEntries entries;
    // An error partway through discards the whole listing instead of returning part of it.
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error)
            return std::nullopt;
        std::error_code statusError;
        const fs::file_status status = it->status(statusError);  // follows links
        std::string name = it->path().filename().string();
        // Entries whose status cannot be read are skipped. Besides directories and regular files,
        // other kinds such as devices, sockets and fifos are also left out.
        if (statusError)
            continue;  // a dangling link
        if (fs::is_directory(status))
            entries.directories.push_back(std::move(name));
        else if (fs::is_regular_file(status))
            entries.files.push_back(std::move(name));
    }
    // Byte-wise order, as std::string compares.
    std::sort(entries.directories.begin(), entries.directories.end());
    std::sort(entries.files.begin(), entries.files.end());
    return entries;
}

std::string DriveOf(const std::string& directory)
{
    // A relative path has no root and gives an empty string; callers test for that before taking
    // it as the drive.
    return fs::path(directory).root_path().string();
}

std::vector<std::string> DirectoryChain(const std::string& directory)
{
    std::vector<std::string> chain;
    fs::path walked;
    // Example: "/home/user/" yields "/", "home", "user" and an empty part, giving the chain "/",
    // "/home", "/home/user".
    for (const fs::path& part : fs::path(directory).lexically_normal()) {
        if (part.empty())
            continue;  // the empty last part of a path ending in a separator
        walked /= part;
        chain.push_back(walked.string());
    }
    return chain;
}

std::u32string DirectoryLabel(const std::string& directory)
{
    const std::string::size_type slash = directory.find_last_of('/');
    // "/" and paths ending in a separator are shown whole; "/home/user" shows "user".
    if (slash == std::string::npos || slash + 1 == directory.size())
        return ShownFileName(directory);
    return ShownFileName(std::string_view(directory).substr(slash + 1));
}

std::string JoinPath(const std::string& directory, const std::string& name)
{
    const char separator = static_cast<char>(fs::path::preferred_separator);
    // "/" with "a.txt" gives "/a.txt", "/home" gives "/home/a.txt", and an empty directory gives
    // the bare name.
    if (directory.empty() || directory.back() == separator || directory.back() == '/')
        return directory + name;
    return directory + separator + name;
}

std::string HomeDirectory()
{
    // HOME counts only when absolute; otherwise the password database is asked.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return home;
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system sets no limit, so a fixed 16384-byte buffer is used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : std::size_t{16384});
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with found null when the user has no entry.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::optional<std::string> BuildChosenPath(const std::string& directory, std::u32string_view nameBox,
                                           const std::vector<ListedName>& files, const std::string& home)
{
    if (nameBox.empty())
        return std::nullopt;
    // A NUL also means no path: a C string passed to the system would end there.
    if (nameBox.find_first_of(std::u32string_view(U"*?\0", 3)) != std::u32string_view::npos)
        return std::nullopt;
    if (nameBox.front() == U'/')
        return ToUtf8(nameBox);
    // "~" and "~/" give home, and "~/docs/a.txt" gives home joined with "docs/a.txt". "~user" is
    // not expanded and falls through as a plain name.
    if (!home.empty() && (nameBox == U"~" || nameBox.starts_with(U"~/")))
        return nameBox.size() <= 2 ? home : JoinPath(home, ToUtf8(nameBox.substr(2)));
    if (directory.empty())
        return std::nullopt;
    // The listing is searched before conversion, so a shown name decoded from code page 932
    // reaches the file by its original bytes; only an unlisted name is written as UTF-8.
    if (const ListedName* listed = FindShownName(files, nameBox))
        return JoinPath(directory, listed->bytes);
    return JoinPath(directory, ToUtf8(nameBox));
}

std::string ShownDirectoryPath(const std::string& path)
{
    // Example: "/home/user/../docs/" becomes "/home/docs/" and then "/home/docs"; "/" keeps its
    // only character.
    std::string shown = fs::path(path).lexically_normal().string();
    while (shown.size() > 1 && shown.back() == '/')
        shown.pop_back();
    return shown;
}

void OnFileMenu(FileState& file, FileChooser& chooser, FileMode mode, FileBrowser& browser,
                CurrentDirectory& currentDirectory)
{
    // Compared before assignment, because the open branch needs to know whether the mode switched.
    const bool modeChanges = mode != file.FileMode;
    file.FileMode = mode;
    if (chooser.isOpen) {
        // A choice the user made in one mode stays until OK or Cancel, or
        // until the other mode comes in between.
        if (modeChanges && mode == FileMode::Save)
            chooser.saveEncoding = file.SaveEncoding;
        if (modeChanges && mode == FileMode::Open)
            chooser.openEncoding = file.OpenEncoding;
        return;
    }
    // A fresh struct drops everything from the last session, lists and pending encoding picks
    // included.
    chooser = FileChooser{};
    chooser.isOpen = true;
    chooser.saveEncoding = file.SaveEncoding;
    chooser.openEncoding = file.OpenEncoding;
    chooser.homeDirectory = HomeDirectory();
    chooser.nameBox = file.LastFileName.empty() ? std::u32string(kDefaultFilePattern) : file.LastFileName;
    chooser.drives = browser.drives();
    std::string directory = currentDirectory.get();
    // An unknown current directory falls back to the first drive.
    if (directory.empty() && !chooser.drives.empty())
        directory = chooser.drives.front();
    chooser.drive = DriveOf(directory);
    // Opening asks nothing: a directory that cannot be read shows empty
    // lists, and the user browses elsewhere.
    show(chooser, directory, browser.list(directory).value_or(DirectoryEntries{}));
}

void OnChooserDriveChanged(FileChooser& chooser, const std::string& drive, FileBrowser& browser,
                           CurrentDirectory& currentDirectory, MessageBox& messages)
{
    chooser.drive = drive;
    // The drive already shown moves nothing.
    if (DriveOf(chooser.directory) == drive)
        return;
    const std::string current = currentDirectory.get();
    // Example: with current "/home/user" and drive "/", the lists go back to "/home/user" rather
    // than the root.
    const std::string target = DriveOf(current) == drive ? current : drive;
    moveTo(chooser, target, browser, currentDirectory, messages);
}

void OnChooserDirectoryChanged(FileChooser& chooser, const std::string& directory, FileBrowser& browser,
                               CurrentDirectory& currentDirectory, MessageBox& messages)
{
    if (!moveTo(chooser, directory, browser, currentDirectory, messages))
        return;
    // The drive box follows only after a successful move, and only when the path has a root.
    if (std::string drive = DriveOf(directory); !drive.empty())
        chooser.drive = std::move(drive);
}

void OnChooserNameChanged(FileChooser& chooser, std::u32string text)
{
    chooser.nameBox = std::move(text);
    refilter(chooser);
}

void OnChooserFileClicked(FileChooser& chooser, const std::u32string& name)
{
    OnChooserNameChanged(chooser, name);
}

void OnChooserEncodingChanged(FileChooser& chooser, SaveEncoding encoding)
{
    chooser.saveEncoding = encoding;
}

void OnChooserEncodingChanged(FileChooser& chooser, OpenEncoding encoding)
{
    chooser.openEncoding = encoding;
}

bool SaveReplacesAnotherFile(const FileState& file, const FileChooser& chooser, const std::string& path,
                             TextFileSystem& files, FileBrowser& browser)
{
    // A path with no real path is taken as no existing file, so there is nothing to replace.
    const std::optional<std::string> target = files.realPath(path);
    if (!target)
        return false;  // a new file
    const std::optional<std::string> captionPath = DocumentFilePath(file.document, browser, chooser.homeDirectory);
    // With no document file, any existing target counts as another file; otherwise the two
    // resolved paths must differ.
    return !captionPath || files.realPath(*captionPath) != target;
}

std::optional<std::string> DocumentFilePath(const DocumentState& document, FileBrowser& browser,
                                            const std::string& home)
{
    if (document.fileName.empty())
        return std::nullopt;
    // The caption's name was chosen in its directory's listing, where a name
    // written in code page 932 is reached through its bytes.
    std::vector<ListedName> listed;
    // An unreadable directory leaves the list empty, so the name is then joined as UTF-8.
    if (std::optional<DirectoryEntries> entries = browser.list(document.directory))
        listed = ListNames(entries->files);
    return BuildChosenPath(document.directory, document.fileName, listed, home);
}

std::u32string FileExistsQuestion(std::u32string_view nameBox)
{
    // "docs/a.txt" asks about "a.txt".
    const std::size_t slash = nameBox.find_last_of(U'/');
    const std::u32string_view name = slash == std::u32string_view::npos ? nameBox : nameBox.substr(slash + 1);
    return FillIn(msg::kFileExists, {{U"name", name}});
}

ChooserOkOutcome OnChooserOk(ProgramState& state, FileChooser& chooser, TextFileSystem& files, FileBrowser& browser,
                             CurrentDirectory& currentDirectory, MessageBox& messages,
                             const std::function<void()>& beforeRead)
{
    std::string path;
    // An empty name box or a pattern fails this step and shows the file error box; giving up keeps
    // the chooser open.
    if (!RetryStep(messages, msg::kFileError, msg::kTitleError, [&] {
            std::optional<std::string> built =
                BuildChosenPath(chooser.directory, chooser.nameBox, chooser.directoryFiles, chooser.homeDirectory);
            if (built)
                path = std::move(*built);
            return built.has_value();
        }))
        return ChooserOkOutcome::StaysOpen;

    // A directory typed into the name box is where the user wants to look,
    // as in any file dialog: neither a file to read nor a name to save as.
    if (browser.list(path).has_value()) {
        // A path that lists is a directory, so it is entered before anything is read or written.
        const std::string directory = ShownDirectoryPath(path);
        if (!moveTo(chooser, directory, browser, currentDirectory, messages))
            return ChooserOkOutcome::StaysOpen;
        if (std::string drive = DriveOf(directory); !drive.empty())
            chooser.drive = std::move(drive);
        // Resetting the name box also refilters, so the new directory shows its text files.
        OnChooserNameChanged(chooser, std::u32string(kDefaultFilePattern));
        return ChooserOkOutcome::DirectoryShown;
    }

    FileOutcome outcome = FileOutcome::Done;
    if (state.file.FileMode == FileMode::Open) {
        state.file.OpenEncoding = chooser.openEncoding;
        // beforeRead runs only once the path is known not to be a directory, so entering a
        // directory never empties the sheet.
        if (beforeRead)
            beforeRead();
        outcome = ReadTextFile(state, path, chooser.nameBox, files, messages, chooser.openEncoding);
    } else if (state.file.FileMode == FileMode::Save) {
        // Saving over the sheet's own file asks nothing, because the question comes only when
        // another file would be replaced.
        if (SaveReplacesAnotherFile(state.file, chooser, path, files, browser) &&
            messages.show(FileExistsQuestion(chooser.nameBox), msg::kTitleConfirm, Buttons::YesNo) != Answer::Yes)
            return ChooserOkOutcome::NameToEdit;
        // The pick becomes the remembered choice once the save went
        // through: a save given up (the error box's Cancel, the question
        // about characters code page 932 lacks) leaves it as it was.
        const SaveEncoding remembered = std::exchange(state.file.SaveEncoding, chooser.saveEncoding);
        outcome = WriteTextFile(state.worksheet, state.file, path, chooser.nameBox, files, messages);
        if (outcome != FileOutcome::Done)
            state.file.SaveEncoding = remembered;
    }
    // A mode other than Open or Save leaves the outcome Done, so OK just closes the chooser.
    if (outcome != FileOutcome::Done)
        return ChooserOkOutcome::StaysOpen;
    chooser.isOpen = false;
    return ChooserOkOutcome::Closed;
}

void OnChooserCancel(FileChooser& chooser)
{
    // Only the flag changes; the fields stay until the next OnFileMenu replaces them with a fresh
    // chooser.
    chooser.isOpen = false;
}

}  // namespace tabulo
