// The main of the window benchmarks: Qt's offscreen platform unless another is asked for, and
// 15 twips per pixel as in the tests.
#include "platform/forms/Twips.h"
#include "support/BenchApplication.h"

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bench_support::BenchApplication app(argc, argv);
    forms::overrideTwipsPerPixel(15);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
