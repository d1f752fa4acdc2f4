/*
 * Runs one registered figure named on the command line, or lists them all with --list.
 */
#include "figures/figure.h"

int main(int argc, char** argv)
{
    return tabulo::figures::RunFigures(argc, argv);
}
