#pragma once

#include <QStringList>

// Every warning, critical or fatal message printed while it is started, from any thread (Qt's own,
// the client's, the stand-ins'), kept for the test to check; each message still goes on to the
// handler that was there before (QTest's log). The offscreen platform's note on size hints is not
// kept. One at a time.
// A suite where nothing may be printed starts it in initTestCase (not before: the test library
// installs its own handler as it starts), takes what its set-up printed in init, and verifies in
// cleanup that the case printed nothing.
class WarningLog {
public:
    WarningLog() = default;
    ~WarningLog();
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    void start();
    // The messages kept so far, which are forgotten.
    QStringList take();
    // Fails the running case with the messages kept so far, when there are any; they are forgotten.
    void verifyNonePrinted();

private:
    bool _started = false;
};
