#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/text_decoding.h"
#include "worksheet/open_encoding.h"
#include "worksheet/rect.h"
#include "worksheet/save_encoding.h"

namespace tabulo {

class CurrentDirectory;
struct FileState;
class MessageBox;
struct ProgramState;
class TextFileSystem;
class Worksheet;

// How a file operation of the chooser's OK ended: done, or the user gave up
// in the file error box (or declined to save characters that would be
// replaced). After giving up the chooser stays open.
enum class FileOutcome { Done, GaveUp };

// Open (FileMode::Open): reads the file, lays it into cells from the selection's
// top-left cell, then ends the file import: FileMode::NothingPending,
// LastFileName = the name box text, SaveEncoding = what the file was read as
// (SaveEncodingOf). With OpenEncoding::Detect, code page 932, or UTF-8 or
// UTF-16 where the bytes say so (see DetectTextEncoding), decided once on the
// beginning of the file whatever the selection; any other `choice` is taken
// as it stands (see EncodingToRead). A carriage return and line feed, a
// lone carriage return or a lone line feed ends a line. Only that beginning
// is read (FileBytesToRead), so a huge file opens as fast as a small one.
// Bytes that are not text become "〓" and the user is told. Every
// failing step shows the file error box: OK tries that step again (a read
// goes on where it stopped, so no line is read twice), Cancel closes the
// file, imports nothing and returns GaveUp.
FileOutcome ReadTextFile(ProgramState& state, const std::string& path, std::u32string_view nameBoxText,
                         TextFileSystem& files, MessageBox& messages, OpenEncoding choice = OpenEncoding::Detect);

// A file named outside the chooser (on the command line, dropped on the
// window), read as the chooser's OK reads it with 自動判別, under its own
// name: the user chose no encoding for it, and a choice made in the chooser
// for one odd file must not garble the next file dropped. Its
// folder becomes the current directory, as if the user had gone there in
// the chooser, so a save goes back beside it. A file mode the chooser has
// pending stays pending.
struct NamedFileOpening {
    FileOutcome outcome = FileOutcome::Done;
    std::string folder;  // the file's folder, in the platform's bytes
};
NamedFileOpening OpenNamedFile(ProgramState& state, const std::string& path, TextFileSystem& files,
                               CurrentDirectory& directory, MessageBox& messages);

// A file named on the command line that does not exist yet, in a folder
// that does (`path` absolute): the sheet takes the name and the folder an
// open would have given it, so that 上書き保存 creates the file there and
// the chooser offers its name, and it holds nothing unsaved yet.
void NameNewFile(ProgramState& state, const std::string& path);

// Save (FileMode::Save): writes the worksheet text of the export block in the
// state's SaveEncoding, every line ending in a carriage return and line
// feed, and stores the name box text in LastFileName. In code page 932,
// characters it cannot hold are named in a question first; Cancel there
// writes nothing. UTF-8 holds every character, so it asks nothing. The file
// is replaced as a whole only when the new content is complete on disk: a
// failure at any step leaves the old file as it was and shows the file error
// box, whose OK tries the step again (a write goes on at the byte where it
// stopped, so no row is written twice) and whose Cancel discards the new
// content and returns GaveUp.
FileOutcome WriteTextFile(Worksheet& worksheet, FileState& fileState, const std::string& path,
                          std::u32string_view nameBoxText, TextFileSystem& files, MessageBox& messages);

// The pieces of the two operations.

// How many bytes from the start of a file the import at the present
// selection can use at most (four bytes per character, two characters per
// cell, a line end per row).
std::size_t FileBytesNeeded(const Worksheet& worksheet);
// How many bytes from the start of a file opening reads at most: what the
// import can use, and never less than the encoding is decided on.
std::size_t FileBytesToRead(const Worksheet& worksheet);

// The file's lines, each followed by one carriage return, as the import
// reads them; `unreadable` moves along with the text.
struct FileText {
    std::u32string text;
    std::vector<std::size_t> unreadable;
};
FileText MakeFileText(const DecodedText& decoded);
// What the file's beginning is decoded as. Detect leaves it to
// DetectTextEncoding; a chosen encoding holds whatever the bytes say, except
// that UTF-16 takes its byte order from a byte-order mark and is
// little-endian, as Windows writes it, without one.
TextEncoding EncodingToRead(std::string_view bytes, bool complete, OpenEncoding choice);
// The encoding a save takes over from a file that was read, so that the file
// goes back as it came: code page 932 as Shift_JIS, UTF-8 with or without its
// byte-order mark as it was. UTF-16 is read but never written; it becomes
// UTF-8 with a byte-order mark, which holds every character UTF-16 does and
// keeps the file a marked Unicode file. Text of ASCII alone reads the same in
// every choice, so it leaves the `current` choice as it was.
SaveEncoding SaveEncodingOf(const DecodedText& decoded, SaveEncoding current);

// A character of the block that code page 932 cannot hold, where it stands,
// and what the file gets instead ("?" or, for a full-width one, "？", so the
// columns stay aligned).
struct UnencodableCharacter {
    int row = 0;
    int column = 0;
    char32_t character = 0;
    char32_t substitute = 0;
};
std::vector<UnencodableCharacter> FindUnencodable(const Worksheet& worksheet, const CellRect& block);
// The question that names the first of them.
std::u32string UnencodableQuestion(const std::vector<UnencodableCharacter>& found);
// The file's bytes: each row of the block with a carriage return and line
// feed. In code page 932 unencodable characters are replaced as above; in
// UTF-8 every character is written as the cell holds it (the JIS forms of
// Linux input too), after EF BB BF for SaveEncoding::Utf8Bom.
std::string EncodeWorksheetFile(const Worksheet& worksheet, const CellRect& block, SaveEncoding encoding);

}  // namespace tabulo
