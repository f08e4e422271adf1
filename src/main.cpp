/*
 * Hands the whole run, arguments and exit code included, to MainModule::Main.
 */
#include "app/MainModule.h"

int main(int argc, char **argv)
{
    return MainModule::Main(argc, argv);
}
