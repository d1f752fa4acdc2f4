#include <stdlib.h>

#include <filesystem>
#include <future>
#include <string>
#include <system_error>

#include "figures/figure.h"
#include "fixtures.h"
#include "session/recovery_store.h"
#include "session/recovery_writer.h"

// What a recovery copy costs the window's thread: taking the rows that
// changed since the last copy and handing them to the writer, after one
// keystroke on the full typical sheet. Encoding and writing the copy run on
// the writer's thread and are not counted.

namespace tabulo {
namespace {

const figures::Registration recoveryMainThread{
    {"recovery-copy-main-thread", "", 100000, [] {
         std::string directory = (std::filesystem::temp_directory_path() / "tabulo-figure-XXXXXX").string();
         if (::mkdtemp(directory.data()) == nullptr)
             return;
         {
             ProgramState state;
             bench::FillTypical(state);
             RecoveryStore store(directory + "/tabulo");
             RecoveryChanges changes;
             std::promise<void> firstWritten;
             bool first = true;
             RecoveryWriter writer(store, [&](const RecoveryWriter::Outcome&) {
                 if (std::exchange(first, false))
                     firstWritten.set_value();
             });
             // The first copy of a run takes every row; the figure is a later one.
             writer.post(changes.take(state));
             firstWritten.get_future().wait();
             state.worksheet.setText(40, 40, U"表");
             figures::Measure([&] { writer.post(changes.take(state)); });
             writer.stop();
             store.discard();
         }
         std::error_code error;
         std::filesystem::remove_all(directory, error);
     }}};

}  // namespace
}  // namespace tabulo
