#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace tabulo {

// The file operations that opening and saving a text file need, behind an
// interface so that tests can make any step fail. Paths are the platform's
// bytes (UTF-8 on Linux).

class ReadableFile {
public:
    virtual ~ReadableFile() = default;  // closes
    // Bytes read into `buffer`, 0 at the end of the file, -1 on an error. An
    // error leaves the position where it was, so the same call can retry.
    virtual std::ptrdiff_t read(char* buffer, std::size_t size) = 0;
};

// The new content of a file, put in its place only when complete, so that a
// save that fails at any point leaves the old file as it was. (Where the new
// content cannot be kept apart from the file until then, it is written into
// the file itself and stands there from finish() on; see LocalFileSystem.)
class ReplacingFile {
public:
    // Discards the new content unless replace() succeeded.
    virtual ~ReplacingFile() = default;
    // Writes as much of `data` as it can and returns how much that was; less
    // than `size` is a failure (a short write), and the rest can be written
    // again later.
    virtual std::size_t write(const char* data, std::size_t size) = 0;
    // Flushes the new content to the disk. False when it may not be complete
    // there; the content must then be written again into a new
    // ReplacingFile.
    virtual bool finish() = 0;
    // Puts the finished content in place of the file in one step. False
    // leaves the old file as it was; the call can be tried again.
    virtual bool replace() = 0;
    // False when a save that fails part-way cannot put the old content back
    // (it is written over in place and the user may not read it): the user
    // is asked before anything is written.
    virtual bool undoable() const { return true; }
};

// Keeps the old content of a file that a save writes over in place, out of
// the reach of the save's own process: if that process dies before the save
// ended, the next start can offer the old content back.
class OldContentKeeper {
public:
    virtual ~OldContentKeeper() = default;
    // Keeps, on the disk, everything `file` holds now (read with pread, so
    // its position does not matter) as the content of `path`. False when it
    // could not be kept.
    virtual bool keep(const std::string& path, int file) = 0;
    // The save ended and the file is whole again (new or old): what keep()
    // kept goes.
    virtual void release() = 0;
};

class TextFileSystem {
public:
    virtual ~TextFileSystem() = default;
    // Null when the path names no regular file that can be read.
    virtual std::unique_ptr<ReadableFile> openForReading(const std::string& path) = 0;
    // Null when no new content can be started for the path: its directory is
    // missing, it names something other than a regular file, the user may
    // not write the existing file (as opening it for writing would tell), or
    // neither the directory nor the file can take the content.
    virtual std::unique_ptr<ReplacingFile> openForReplacing(const std::string& path) = 0;
    // The file the path names with every symbolic link, "." and ".."
    // resolved, so that two paths name the same file when their real paths
    // are equal; nothing when the path names nothing that exists.
    virtual std::optional<std::string> realPath(const std::string& path) = 0;
};

// The local disk through POSIX calls.
//
// A save goes to the file the path names; a symbolic link is followed to
// the file it points to, even one that does not exist yet (chains of links
// too, relative ones from the link's directory), so the link stays a link.
//
// The new content is written into a temporary file in the target's
// directory, with the old file's owner and permissions, and renamed over the
// target only when complete. On Linux the temporary file has no name until
// then (O_TMPFILE, named at the end through /proc), so a save that is killed
// leaves nothing behind; where the file system or a missing /proc does not
// allow that, it is a hidden file named after this program and its process,
// and every later save there removes those whose process no longer runs
// (as it does the named moment of an unnamed one that a kill caught). Every temporary name is short, so a target of any
// length of name can be saved.
//
// Where no such temporary file can be made (a directory the user cannot
// write), or it could not keep the old file's owner and group (a file the
// user may write but does not own), the content is written into the target
// itself: every write is checked, the old length is cut off only when all
// of the new content is on the disk, and a save given up before that puts
// the overwritten bytes back (where the user may read the file). Before the
// first byte is written the old content is also handed to the keeper, where
// there is one, so that a save killed in the middle can be undone at the
// next start.
//
// The same is done where the new file could not keep what else the old one
// carries: its access control list and extended attributes are copied to the
// temporary file, and where one of them cannot be, the save goes in place,
// so no save ever widens who may read the file.
class LocalFileSystem final : public TextFileSystem {
public:
    enum class Temporaries {
        UnnamedWherePossible,
        Named,  // as on a file system without O_TMPFILE, for tests
    };
    explicit LocalFileSystem(Temporaries temporaries = Temporaries::UnnamedWherePossible,
                             OldContentKeeper* keeper = nullptr)
        : m_temporaries(temporaries), m_keeper(keeper)
    {
    }
    // The keeper of the old content of files saved in place from now on
    // (none: a save killed in place cannot be undone).
    void keepOldContentWith(OldContentKeeper* keeper) { m_keeper = keeper; }

    std::unique_ptr<ReadableFile> openForReading(const std::string& path) override;
    std::unique_ptr<ReplacingFile> openForReplacing(const std::string& path) override;
    std::optional<std::string> realPath(const std::string& path) override;

private:
    Temporaries m_temporaries;
    OldContentKeeper* m_keeper;
};

}  // namespace tabulo
