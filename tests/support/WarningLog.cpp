#include "support/WarningLog.h"

#include <QMutex>
#include <QMutexLocker>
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

WarningLog::WarningLog() {
    previous = qInstallMessageHandler(keep);
}

WarningLog::~WarningLog() {
    qInstallMessageHandler(previous);
    previous = nullptr;
}

QStringList WarningLog::take() {
    const QMutexLocker lock(&mutex);
    return std::exchange(messages, {});
}
