#pragma once

// The main of a benchmark program that builds the client's widgets: an offscreen application
// (unless the environment names a platform), the store in Qt's test folders so that no run touches
// the player's own, the client's texts registered, then the program's own setUp.
#include "app/Texts.h"

#include <QApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <functional>

inline int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& setUp = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    registerTexts();
    if (setUp) setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
