#pragma once

#include "support/NavigatorWindow.h"

#include <QDir>
#include <QTest>
#include <utility>

// The screenshot programs' stage: a phone-sized (or tablet-sized) window filled by a navigator,
// saved as the player sees it in portrait and in landscape.
class OrientationShots {
public:
    static constexpr QSize PORTRAIT{480, 800};

    // settleMs: how long the screen takes to lay itself out after the window turns (an embedded
    // web page takes longer than the widgets); portrait: the window's upright size (a phone's
    // unless told).
    explicit OrientationShots(const QDir& out, int settleMs = 300, QSize portrait = PORTRAIT)
        : _out(out), _settleMs(settleMs), _portrait(portrait), _window(portrait) {
        _window.show();
        QTest::qWait(100);
    }

    toolkit::Navigator* navigator() const { return _navigator; }

    // The screen in both orientations, as "<name>_portrait.png" and "<name>_landscape.png"; the
    // window is back in portrait afterwards.
    bool save(const QString& name) {
        bool saved = true;
        for (const auto& [size, suffix] :
             {std::pair{_portrait, "portrait"}, std::pair{_portrait.transposed(), "landscape"}}) {
            _window.resize(size);
            QTest::qWait(_settleMs);
            const QString file = _out.filePath(QStringLiteral("%1_%2.png").arg(name, QLatin1String(suffix)));
            if (!_window.grab().save(file)) {
                qWarning("%s: not saved", qPrintable(file));
                saved = false;
            }
        }
        _window.resize(_portrait);
        QTest::qWait(100);
        return saved;
    }

private:
    QDir _out;
    int _settleMs;
    QSize _portrait;
    NavigatorWindow _window;
    toolkit::Navigator* _navigator = _window.navigator();
};
