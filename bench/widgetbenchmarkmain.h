#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

// The main of a benchmark program that needs widgets: a QApplication on the
// offscreen platform unless one was chosen, then every benchmark asked for.
inline int RunWidgetBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
