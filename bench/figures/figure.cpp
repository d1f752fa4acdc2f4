#include "figures/figure.h"

#include <malloc.h>

#include <cstdio>
#include <cstring>

// ratios.sh counts with --toggle-collect=tabulo_measured: a name with C
// linkage that the optimizer must keep as a call of its own.
extern "C" __attribute__((noinline)) void tabulo_measured(const std::function<void()>* work)
{
    (*work)();
    asm volatile("" ::: "memory");
}

namespace tabulo::figures {

void Measure(const std::function<void()>& work)
{
    tabulo_measured(&work);
}

std::size_t HeapInUse()
{
    // The main arena and the blocks mapped on their own; a program that
    // allocates on one thread uses no other arena.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::vector<Figure>& Registry()
{
    static std::vector<Figure> figures;
    return figures;
}

int RunFigures(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s --list | FIGURE\n", argv[0]);
        return 2;
    }
    if (std::strcmp(argv[1], "--list") == 0) {
        for (const Figure& f : Registry())
            std::printf("%s %s %g\n", f.name.c_str(), f.yardstick.empty() ? "-" : f.yardstick.c_str(), f.goal);
        return 0;
    }
    for (const Figure& f : Registry())
        if (f.name == argv[1]) {
            f.run();
            return 0;
        }
    std::fprintf(stderr, "%s: no figure %s\n", argv[0], argv[1]);
    return 2;
}

}  // namespace tabulo::figures
