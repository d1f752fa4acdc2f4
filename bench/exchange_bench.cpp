#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/cp932.h"
#include "exchange/file_system.h"
#include "exchange/import_text.h"
#include "exchange/text_file.h"
#include "exchange/worksheet_text.h"
#include "fixtures.h"
#include "worksheet/platform.h"

namespace tabulo {
namespace {

// Ctrl+S on a full worksheet: the whole data area to the clipboard.
void BM_ExportWholeSheet(benchmark::State& st)
{
    ProgramState state;
    bench::FillTypical(state);
    state.worksheet.setSelection({1, 1, 1, 1});
    bench::KeepingClipboard clipboard;
    for (auto _ : st) {
        ExportToClipboard(state.worksheet, clipboard);
        benchmark::DoNotOptimize(clipboard);
    }
}
BENCHMARK(BM_ExportWholeSheet);

// Ctrl+R of a full worksheet's text, with every cell saved for undo.
void BM_ImportFullSheetText(benchmark::State& st)
{
    ProgramState state;
    bench::FillTypical(state);
    const std::u32string text = WorksheetTextWithLineFeeds(state.worksheet, {1, 79, 1, 79});
    state.worksheet.setSelection({1, 1, 1, 1});
    for (auto _ : st) {
        ImportText(state, text);
        benchmark::DoNotOptimize(state.worksheet);
    }
}
BENCHMARK(BM_ImportFullSheetText);

// Two code page 932 drawing files made once for the run, removed at its end.
class SampleFiles {
public:
    SampleFiles()
    {
        char pattern[] = "/tmp/tabulo-bench-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        m_directory = pattern;
        ProgramState state;
        bench::FillTypical(state);
        std::string line = EncodeCp932(BuildRowText(state.worksheet, {1, 79, 1, 79}, 3)).bytes + "\r\n";
        write(small(), line, std::size_t{10} * 1024);
        write(large(), line, std::size_t{200} * 1024 * 1024);
    }
    ~SampleFiles()
    {
        std::error_code error;
        std::filesystem::remove_all(m_directory, error);
    }
    std::string small() const { return (m_directory / "small.txt").string(); }
    std::string large() const { return (m_directory / "large.txt").string(); }

private:
    static void write(const std::string& path, const std::string& line, std::size_t size)
    {
        std::string chunk;
        while (chunk.size() < std::size_t{1024} * 1024 && chunk.size() < size)
            chunk += line;
        std::ofstream out(path, std::ios::binary);
        for (std::size_t written = 0; written < size;) {
            const std::size_t n = std::min(chunk.size(), size - written);
            out.write(chunk.data(), static_cast<std::streamsize>(n));
            written += n;
        }
    }

    std::filesystem::path m_directory;
};

const SampleFiles& sampleFiles()
{
    static const SampleFiles files;
    return files;
}

// Opening a file from the chooser: read, decode, import. Argument 0 is a
// 10 KB file, 1 a 200 MB one; the two should cost about the same, since only
// what fits into the worksheet is read.
void BM_OpenTextFile(benchmark::State& st)
{
    const std::string path = st.range(0) == 0 ? sampleFiles().small() : sampleFiles().large();
    ProgramState state;
    bench::FillTypical(state);
    state.worksheet.setSelection({1, 1, 1, 1});
    LocalFileSystem files;
    bench::FixedAnswer messages(Answer::Cancel);
    for (auto _ : st) {
        state.file.FileMode = FileMode::Open;
        if (ReadTextFile(state, path, U"sample.txt", files, messages) != FileOutcome::Done)
            st.SkipWithError("the sample file could not be read");
        benchmark::DoNotOptimize(state.worksheet);
    }
    st.SetLabel(st.range(0) == 0 ? "10 KB" : "200 MB");
}
BENCHMARK(BM_OpenTextFile)->Arg(0)->Arg(1);

}  // namespace
}  // namespace tabulo
