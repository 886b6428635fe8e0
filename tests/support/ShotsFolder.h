#pragma once

#include <QDir>
#include <QStandardPaths>
#include <QString>

// The start of a screenshot program: the client's store goes to Qt's test folders, so that taking
// screenshots never touches the player's own, and the PNGs go to the folder named by the first
// argument, else to fallback; the folder is made when missing.
inline QDir screenshotsFolder(int argc, char** argv, const QString& fallback) {
    QStandardPaths::setTestModeEnabled(true);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : fallback);
    QDir().mkpath(out.path());
    return out;
}
