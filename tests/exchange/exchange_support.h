/*
 * Test helpers for the exchange tests: an in-memory TextFileSystem that can be made to fail at
 * chosen steps, a temporary directory that removes itself, and small helpers that read, write and
 * list real files as raw bytes. The Reader and Writer that MemoryFileSystem hands out keep a
 * reference to it, so it must outlive them; as they run they read and clear its failure settings
 * and add to its counters. Written content reaches `files` only when replace() succeeds, so a save
 * that fails at any earlier step leaves the map unchanged.
 */
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/file_system.h"
#include "support/fakes.h"
#include "support/marked_sheet.h"
#include "support/select.h"
#include "support/started_state.h"
#include "worksheet/program_state.h"

namespace tabulo::testing {

// Files in memory, with failures to inject into any step. Each failure
// happens the given number of times and then the step works.
class MemoryFileSystem : public TextFileSystem {
public:
    // Whole contents by path. openForReading checks virtualFiles first, so a virtual file with the
    // same path hides an entry here.
    std::map<std::string, std::string> files;
    // A file of `size` bytes repeating `pattern`, never held in memory.
    struct Virtual {
        std::string pattern;
        std::size_t size;
    };
    std::map<std::string, Virtual> virtualFiles;

    // While positive, openForReading returns null and counts down; at zero it opens normally.
    int openForReadingFailures = 0;
    // A read that would run past this offset is cut short to end exactly there, so the next read
    // starts at the offset and is the one that fails.
    std::optional<std::size_t> readFailsAt;  // the first read at this offset fails once
    int openForReplacingFailures = 0;
    std::optional<std::size_t> writeStopsAt;  // the new content's writes stop short here once
    int finishFailures = 0;
    int replaceFailures = 0;

    // Summed over every Reader this object has created.
    std::size_t bytesRead = 0;
    // Counts only the opens that succeeded; injected failures return before this.
    int replacingOpened = 0;

    std::unique_ptr<ReadableFile> openForReading(const std::string& path) override
    {
        if (openForReadingFailures > 0) {
            --openForReadingFailures;
            return nullptr;
        }
        if (auto it = virtualFiles.find(path); it != virtualFiles.end())
            return std::make_unique<Reader>(*this, it->second.pattern, it->second.size);
        if (auto it = files.find(path); it != files.end())
            return std::make_unique<Reader>(*this, it->second, it->second.size());
        return nullptr;
    }

    // No links in memory: a path is the file it names once "." and ".." are
    // taken out.
    std::optional<std::string> realPath(const std::string& path) override
    {
        // Lexical only: "/d/./x/../a.txt" becomes "/d/a.txt" without any lookup, and the result
        // must then be a stored path.
        std::string real = std::filesystem::path(path).lexically_normal().string();
        if (files.contains(real) || virtualFiles.contains(real))
            return real;
        return std::nullopt;
    }

    std::unique_ptr<ReplacingFile> openForReplacing(const std::string& path) override
    {
        if (openForReplacingFailures > 0) {
            --openForReplacingFailures;
            return nullptr;
        }
        ++replacingOpened;
        // Nothing checks that the path exists; replace() creates or overwrites the entry.
        return std::make_unique<Writer>(*this, path);
    }

private:
    class Reader : public ReadableFile {
    public:
        Reader(MemoryFileSystem& fs, std::string pattern, std::size_t size)
            : m_fs(fs), m_pattern(std::move(pattern)), m_size(size)
        {
        }
        std::ptrdiff_t read(char* buffer, std::size_t size) override
        {
            // The failing read does not advance the position, and clearing the offset lets the
            // next read go on from the same place.
            if (m_fs.readFailsAt && m_position >= *m_fs.readFailsAt) {
                m_fs.readFailsAt.reset();
                return -1;
            }
            // At the end m_size equals m_position, so n is 0 and the read reports end of file.
            std::size_t n = std::min(size, m_size - m_position);
            // With readFailsAt 10, position 4 and a 100-byte request, n becomes 6; the next read
            // starts at 10 and fails.
            if (m_fs.readFailsAt)
                n = std::min(n, *m_fs.readFailsAt - m_position);
            for (std::size_t i = 0; i < n; ++i)
                buffer[i] = m_pattern[(m_position + i) % m_pattern.size()];
            m_position += n;
            m_fs.bytesRead += n;
            return static_cast<std::ptrdiff_t>(n);
        }

    private:
        MemoryFileSystem& m_fs;
        std::string m_pattern;
        std::size_t m_size;
        std::size_t m_position = 0;
    };

    class Writer : public ReplacingFile {
    public:
        Writer(MemoryFileSystem& fs, std::string path) : m_fs(fs), m_path(std::move(path)) {}
        std::size_t write(const char* data, std::size_t size) override
        {
            std::size_t n = size;
            // With writeStopsAt 5, 3 bytes already held and a 4-byte write, only 2 bytes are
            // taken. The setting is then cleared so later writes go through whole; if the content
            // already reached the stop, 0 bytes are taken.
            if (m_fs.writeStopsAt && m_content.size() + size > *m_fs.writeStopsAt) {
                n = *m_fs.writeStopsAt > m_content.size() ? *m_fs.writeStopsAt - m_content.size() : 0;
                m_fs.writeStopsAt.reset();
            }
            m_content.append(data, n);
            // A count below `size` is how the caller learns the write stopped short.
            return n;
        }
        bool finish() override
        {
            if (m_fs.finishFailures > 0) {
                --m_fs.finishFailures;
                return false;
            }
            return true;
        }
        bool replace() override
        {
            if (m_fs.replaceFailures > 0) {
                --m_fs.replaceFailures;
                return false;
            }
            // Only here does the new content become visible in `files`, wholly replacing any
            // earlier content for the path.
            m_fs.files[m_path] = m_content;
            return true;
        }

    private:
        MemoryFileSystem& m_fs;
        std::string m_path;
        std::string m_content;
    };
};

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end of the test.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp rewrites the trailing XXXXXX in place, so the string's own buffer is passed and
        // then kept as the path.
        std::string pattern = (std::filesystem::temp_directory_path() / "tabulo-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempDir()
    {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    const std::filesystem::path& path() const { return m_path; }
    // Joins a name onto the directory; does not create or check the file.
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // Truncates, so the file holds exactly these bytes afterwards.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> NamesIn(const std::filesystem::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // Sorted so that comparing two listings does not depend on the directory's iteration order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tabulo::testing
