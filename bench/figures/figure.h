#pragma once

// Figures counted in instructions under callgrind (bench/ratios.sh). A figure
// prepares what it needs, then hands the work to be counted to Measure; only
// what runs inside Measure is counted, so set-up and tear-down stay out of
// the figure. Instruction counts do not depend on the processor's speed or on
// what else the machine is doing, so the figures are the same every run.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tabulo::figures {

// Counted work. Call it once per figure.
void Measure(const std::function<void()>& work);

struct Figure {
    std::string name;
    // Another figure of the same program this one is divided by, empty for
    // a figure read as a number of instructions, or kHeapBytes.
    std::string yardstick;
    // The most the ratio (or the instruction count) may be; 0 for a figure
    // that is only a yardstick.
    double goal = 0;
    std::function<void()> run;
};

// The yardstick of a figure that is a number of bytes of memory in use,
// which the figure measures and prints itself (HeapInUse): ratios.sh
// runs it as it is, not under callgrind.
inline constexpr const char* kHeapBytes = "heap-bytes";

// The bytes the program's allocations hold now.
std::size_t HeapInUse();

std::vector<Figure>& Registry();

// Adds a figure to the program's list at start-up:
//   const Registration r{{"insert-row", "plain-copy", 2.0, [] { ... }}};
struct Registration {
    explicit Registration(Figure figure) { Registry().push_back(std::move(figure)); }
};

// The program's main: "--list" prints "name yardstick goal" per figure
// ("-" for no yardstick); a figure's name runs it.
int RunFigures(int argc, char** argv);

}  // namespace tabulo::figures
