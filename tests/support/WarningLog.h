#pragma once

#include <QStringList>

// Every warning, critical or fatal message printed while it exists, from any thread (Qt's own, the
// client's, the stand-ins'), kept for the test to check; each message still goes on to the handler
// that was there before (QTest's log). The offscreen platform's note on size hints is not kept.
// One at a time.
class WarningLog {
public:
    WarningLog();
    ~WarningLog();
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    // The messages kept so far, which are forgotten.
    QStringList take();
};
