/*
 * Passes the command line to ProgramMain and returns its result.
 */
#include "app/programmain.h"

int main(int argc, char *argv[])
{
    return tessaly::ProgramMain(argc, argv);
}
