#include "support/WarningLog.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QtGlobal>
#include <utility>

namespace {

QMutex mutex;
QStringList messages;
QtMessageHandler previous = nullptr;

// What the offscreen platform of the suites says whenever a window's size limits change: it has no
// window manager to pass them to. Not a warning about anything under test.
const QString OFFSCREEN_SIZE_HINTS = QStringLiteral("This plugin does not support propagateSizeHints()");

void keep(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) &&
        message != OFFSCREEN_SIZE_HINTS) {
        const QMutexLocker lock(&mutex);
        messages << message;
    }
    if (previous) previous(type, context, message);
}

} // namespace

void WarningLog::start() {
    previous = qInstallMessageHandler(keep);
    _started = true;
}

WarningLog::~WarningLog() {
    if (!_started) return;
    qInstallMessageHandler(previous);
    previous = nullptr;
}

QStringList WarningLog::take() {
    const QMutexLocker lock(&mutex);
    return std::exchange(messages, {});
}

void WarningLog::verifyNonePrinted() {
    const QStringList printed = take();
    QVERIFY2(printed.isEmpty(), qPrintable(printed.join(u'\n')));
}
