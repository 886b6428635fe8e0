#pragma once

// The names and cities that try a view's text lines, and the check that a label shows its text
// without cutting it: shared by the profile's header and the sign-in card.
#include "app/Trelvan.h"
#include "toolkit/ClampedLabel.h"

#include <QLabel>
#include <QScopeGuard>
#include <QSize>
#include <QTest>

namespace textrows {

// Columns "text" (the name and the city), "window" (the window's size) and "whole" (whether the
// lines show the text whole): two words on a phone and a tablet, upright and turned; markup
// characters; 200 characters upright and turned; 3000 characters in a small window, both ways.
inline void addRows() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("whole");
    const QString twoWords = QStringLiteral("Нижний Новгород");
    for (const QSize size : {QSize(480, 800), QSize(800, 480), QSize(800, 1280), QSize(1280, 800)})
        QTest::addRow("two words, %d x %d", size.width(), size.height()) << twoWords << size << true;
    QTest::newRow("markup characters") << "Tom & <b>Jerry</b>" << QSize(480, 800) << true;
    const QString long200 = QStringLiteral("Александра-Виктория ").repeated(10).left(200);
    QTest::newRow("200 characters, upright") << long200 << QSize(480, 800) << false;
    QTest::newRow("200 characters, turned") << long200 << QSize(800, 480) << false;
    const QString huge = QStringLiteral("Щ").repeated(1500) + QStringLiteral(" щ").repeated(750);
    QTest::newRow("3000 characters, upright") << huge << QSize(360, 640) << false;
    QTest::newRow("3000 characters, turned") << huge << QSize(640, 360) << false;
}

// Gives the screen's size class and the window the row's size; the guard gives the screen back
// the phone's size class that the test stages start with.
inline auto useWindow(QWidget* window, QSize size) {
    Trelvan::applyScreenSize(size.width(), size.height());
    window->resize(size);
    return qScopeGuard([] { Trelvan::applyScreenSize(480, 800); });
}

// The layout state a view takes in a window of this size.
inline QString layoutStateFor(QSize size) {
    return size.height() > size.width() ? QStringLiteral("portrait") : QStringLiteral("landscape");
}

// The label has the height its lines need, stands inside its parent and inside view, and shows its
// text whole (on one line when a line of the label's maximum width holds it) or in two lines, the
// second elided. The caller stops at QTest::currentTestFailed().
inline void verifyLines(QLabel* label, const QWidget* view, bool whole) {
    QTRY_VERIFY(label->height() >= label->heightForWidth(label->width()));
    QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
    QVERIFY(view->rect().contains(QRect(label->mapTo(view, QPoint()), label->size())));
    auto* clamped = qobject_cast<toolkit::ClampedLabel*>(label);
    QVERIFY(clamped);
    const QStringList lines = clamped->lines(label->width());
    if (whole) {
        // Lines break at blanks and after hyphens: the text is whole when no character is missing.
        QCOMPARE(lines.join(QString()).remove(u' '), QString(label->text()).remove(u' '));
        if (clamped->lines(label->maximumWidth()).size() == 1) QCOMPARE(lines.size(), 1);
    } else {
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(u'…'));
    }
}

} // namespace textrows
