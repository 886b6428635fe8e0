#pragma once

// A stand-in for the table view in the card-table tests: a window that holds a card table,
// records the command events that bubble up to it, and drives the table with the mouse.

#include "app/TrelEvent.h"
#include "table/Card.h"
#include "table/Deck.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <utility>

class TableWindow : public QWidget {
public:
    explicit TableWindow(QSize size = {360, 640}) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        deck = new Deck(this);
        layout->addWidget(deck);
        resize(size);
    }

    // Shows the window and waits until the table has its size.
    bool showAndWait() {
        show();
        return QTest::qWaitForWindowExposed(this);
    }

    // The commands that reached the window: (event, arg).
    QList<std::pair<QString, QString>> actions;
    Deck* deck;

    // Mouse steps at scene points of the table.
    void press(QPointF scenePoint) {
        QTest::mousePress(deck->viewport(), Qt::LeftButton, {}, at(scenePoint));
    }
    void move(QPointF scenePoint) { QTest::mouseMove(deck->viewport(), at(scenePoint)); }
    void release(QPointF scenePoint) {
        QTest::mouseRelease(deck->viewport(), Qt::LeftButton, {}, at(scenePoint));
    }

    // A mid-game hand of the local player, ten open cards.
    static QStringList yourTen() { return {"7♠", "8♠", "9♠", "В♠", "Д♦", "К♦", "Т♦", "10♣", "Д♥", "Т♥"}; }

protected:
    bool event(QEvent* e) override {
        if (e->type() != TrelEvent::Type) return QWidget::event(e);
        const auto* action = static_cast<TrelEvent*>(e);
        actions.append({action->event(), action->arg()});
        e->accept();
        return true;
    }

private:
    QPoint at(QPointF scenePoint) const { return deck->mapFromScene(scenePoint); }
};
