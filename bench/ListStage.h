#pragma once

// The stage of the list benchmarks: one shown window with a view navigator, sized for each
// benchmark, and the steps they time on it (a repaint, a scroll step, a reply body to the first
// painted frame).
#include "app/Trelvan.h"
#include "support/NavigatorWindow.h"
#include "support/ReplayFixtures.h"
#include "toolkit/Navigator.h"
#include "toolkit/View.h"
#include "views/lists/Daily.h"
#include "views/lists/RowCollection.h"
#include "website/documents/ListDocument.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>

namespace liststage {

// The screen under the lists, so that each has somewhere to go back to.
class Root : public toolkit::View {};

// A phone's screen, and the tall screen of today's phones.
inline const QSize PHONE(360, 640);
inline const QSize TALL(1080, 1920);

// The window, shown once and sized to size, with the screen's size class of that size.
inline NavigatorWindow& stage(QSize size = PHONE) {
    static NavigatorWindow* window = [] {
        toolkit::Navigator::setTransitionDuration(0);
        auto* w = new NavigatorWindow(PHONE);
        w->show();
        (void)QTest::qWaitForWindowExposed(w);
        w->navigator()->pushView<Root>(nullptr, toolkit::Transition::None);
        return w;
    }();
    Trelvan::applyScreenSize(size.width(), size.height());
    if (window->size() != size) {
        window->resize(size);
        QCoreApplication::processEvents();
    }
    return *window;
}

// Pushes the view that factory makes with data on a window of size, runs the benchmark's loop on
// it, and takes it off again.
template <class View, class Loop> void onView(QSize size, boost::json::value data, Loop loop) {
    NavigatorWindow& window = stage(size);
    window.navigator()->pushView([] { return new View; }, std::move(data), toolkit::Transition::None);
    auto* view = qobject_cast<View*>(window.navigator()->activeView());
    QCoreApplication::processEvents();
    loop(view);
    window.navigator()->popView(toolkit::Transition::None);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One repaint of a list, where it stands.
inline void repaint(QAbstractItemView* list) {
    list->viewport()->repaint();
}

// One scroll step of a list: a tenth of its height further down (back to the top past the end),
// then the list painted where it now stands.
inline void scrollStep(QAbstractItemView* list) {
    QScrollBar* bar = list->verticalScrollBar();
    const int step = std::max(1, list->viewport()->height() / 10);
    bar->setValue(bar->value() + step > bar->maximum() ? 0 : bar->value() + step);
    list->viewport()->repaint();
}

// From a reply body to a view's first painted frame: show(navigator, body) puts the view that reads
// the body on top of the navigator and hands the body over; then the pending layout and paint, and
// one frame painted for certain. rows(view) answers the rows the view shows.
template <class Show, class Rows>
void toFirstFrame(benchmark::State& state, const QByteArray& body, Show show, Rows rows) {
    NavigatorWindow& window = stage();
    toolkit::Navigator* navigator = window.navigator();
    navigator->pushView<Root>(nullptr, toolkit::Transition::None);
    int shown = 0;
    for (auto _ : state) {
        show(navigator, body);
        QCoreApplication::processEvents();
        window.repaint();
        state.PauseTiming();
        shown = rows(navigator->activeView());
        navigator->replaceView<Root>(nullptr, toolkit::Transition::None);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows"] = shown;
    state.counters["bytes"] = double(body.size());
    navigator->popView(toolkit::Transition::None);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// count of the day's games: the fixture's games again and again, each with its number.
inline boost::json::array dailyGames(int count) {
    const boost::json::array games = replayfixture::games();
    boost::json::array rows;
    rows.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        boost::json::value game = games.at(std::size_t(i) % games.size());
        game.as_object()["rid"] = 60000 + i;
        rows.push_back(std::move(game));
    }
    return rows;
}

// A "/mis-json.php" reply of count games.
inline QByteArray dailyDocument(int count) {
    return QByteArray::fromStdString(
        boost::json::serialize(boost::json::object{{"data", dailyGames(count)}}));
}

// The day's games from a reply body to the list's first frame: the document read and the list view
// taking the loader's place, as the loader does.
inline void dailyToFirstFrame(benchmark::State& state, const QByteArray& body) {
    toFirstFrame(
        state, body,
        [](toolkit::Navigator* navigator, const QByteArray& reply) {
            std::optional<boost::json::value> document = website::readListDocument(reply);
            navigator->replaceView([] { return new views::Daily; }, std::move(*document),
                                   toolkit::Transition::None);
        },
        [](toolkit::View* view) { return qobject_cast<views::Daily*>(view)->collection()->rowCount(); });
}

} // namespace liststage
