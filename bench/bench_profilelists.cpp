// A player's recent games and the comments about the player, from the largest document the website
// request accepts (a body of up to 4 MB) to the first painted frame of the view on a phone's screen
// (360 × 640): the body read, the rows handed to the list, its layout and first paint.
// - the recent games: a body of short game rows as the website lists them, and one of games whose
//   tricks and money are numbers of 2,000 digits;
// - the comments: a body of the fixture's comments again and again, and one of long comments (about
//   2,000 characters of words each), every line of which a row shows;
// beside the baseline of the day's list of 1,000 games to its first frame, in the same run;
// the long comments scrolled to their middle, from a new width of the window to the first frame at
// it, beside the long comments to their first frame; the comments measured in idle time, and the
// longest the event loop waits meanwhile; and a repaint and a scroll step of the long comments,
// and a repaint of comments of a thousand short lines each, beside a repaint of the fixture's
// comments.
//
// Run: QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini build/bench/bench_profilelists
// (each benchmark runs nine times; compare the medians)
#include "ListStage.h"
#include "WidgetBenchmarks.h"
#include "support/LongComments.h"
#include "support/ShownRows.h"
#include "views/common/DocumentView.h"
#include "views/common/RowHeights.h"
#include "views/profile/Cards.h"
#include "views/profile/Comments.h"
#include "website/Request.h"

#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QTimer>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

constexpr std::size_t BODY_BYTES = 4 * 1024 * 1024 - 1024;

// A list document of the rows that row(i) makes, as many as fit in BODY_BYTES.
template <class Row> QByteArray listOf(Row row) {
    std::string body = R"({"data":[)";
    for (int i = 0;; ++i) {
        const std::string next = (i ? "," : "") + json::serialize(row(i));
        if (body.size() + next.size() + 2 > BODY_BYTES) break;
        body += next;
    }
    body += "]}";
    return QByteArray::fromStdString(body);
}

// A game row as the recent games list it: number, ids, names, bids, tricks and money.
json::value gameRow(int i, const json::value& trix, const json::value& money) {
    const char* bids[][3] = {{"Мизер", "Пас", "Пас"}, {"Пас", "Пас", "Пас"}, {"6♠", "Вист", "Пас"}};
    const auto& bid = bids[i % 3];
    return json::object{{"rid", 48000 + i},
                        {"id", {"VK1001", "DE2202", "OK3303"}},
                        {"name", {"Анна", "Boris", "Вера"}},
                        {"bid", {bid[0], bid[1], bid[2]}},
                        {"trix", trix},
                        {"money", money}};
}

QByteArray recentGames() {
    return listOf([](int i) { return gameRow(i, {1, 4, 5}, {-100, 50, 50}); });
}

QByteArray recentGamesOfLongNumbers() {
    const std::string digits(2000, '7');
    return listOf([&digits](int i) {
        return gameRow(i, {digits, digits, digits}, {"-" + digits, digits, digits});
    });
}

QByteArray comments() {
    QFile file(QStringLiteral(TRELVAN_FIXTURES "/website/documents/com-VK1001.json"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("the comments fixture is missing");
    const json::array rows = json::parse(file.readAll().toStdString()).at("data").as_array();
    return listOf([&rows](int i) { return rows.at(std::size_t(i) % rows.size()); });
}

QByteArray longComments() {
    return listOf([](int i) { return longcomments::row(i); });
}

// The view V pushed without an id (it asks nothing) and handed the body as its request's answer.
template <class V> void profileListToFirstFrame(benchmark::State& state, const QByteArray& body) {
    liststage::toFirstFrame(
        state, body,
        [](toolkit::Navigator* navigator, const QByteArray& reply) {
            navigator->replaceView([] { return new V; }, nullptr, toolkit::Transition::None);
            auto* view = qobject_cast<V*>(navigator->activeView());
            Q_EMIT view->request()->completed(reply);
        },
        [](toolkit::View* view) { return qobject_cast<V*>(view)->collection()->rowCount(); });
}

void BM_RecentGamesToFirstFrame(benchmark::State& state) {
    profileListToFirstFrame<views::Cards>(state, recentGames());
}
BENCHMARK(BM_RecentGamesToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_RecentGamesOfLongNumbersToFirstFrame(benchmark::State& state) {
    profileListToFirstFrame<views::Cards>(state, recentGamesOfLongNumbers());
}
BENCHMARK(BM_RecentGamesOfLongNumbersToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_CommentsToFirstFrame(benchmark::State& state) {
    profileListToFirstFrame<views::Comments>(state, comments());
}
BENCHMARK(BM_CommentsToFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_LongCommentsToFirstFrame(benchmark::State& state) {
    profileListToFirstFrame<views::Comments>(state, longComments());
}
BENCHMARK(BM_LongCommentsToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A comment of as many short lines as a clipped text holds.
QByteArray shortLineComments() {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "я\n";
    return listOf([&text](int i) {
        return json::object{
            {"day", "2026-12-01"}, {"about", text}, {"nice", 1}, {"author", "VK" + std::to_string(i)}};
    });
}

// The comments of body shown on a phone's screen, their first frame painted.
views::Comments* showComments(const QByteArray& body) {
    NavigatorWindow& window = liststage::stage();
    toolkit::Navigator* navigator = window.navigator();
    navigator->pushView<views::Comments>(nullptr, toolkit::Transition::None);
    auto* view = qobject_cast<views::Comments*>(navigator->activeView());
    Q_EMIT view->request()->completed(body);
    QCoreApplication::processEvents();
    window.repaint();
    return view;
}

// Takes the comments off the screen again.
void closeComments() {
    liststage::stage().navigator()->popView(toolkit::Transition::None);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The comments of body, then step on their list for each iteration.
void onComments(benchmark::State& state, const QByteArray& body, void (*step)(QAbstractItemView*)) {
    views::Comments* view = showComments(body);
    for (auto _ : state)
        step(view->list());
    closeComments();
}

void BM_LongCommentsRepaint(benchmark::State& state) {
    onComments(state, longComments(), &liststage::repaint);
}
BENCHMARK(BM_LongCommentsRepaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_LongCommentsScroll(benchmark::State& state) {
    onComments(state, longComments(), &liststage::scrollStep);
}
BENCHMARK(BM_LongCommentsScroll)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ShortLineCommentsRepaint(benchmark::State& state) {
    onComments(state, shortLineComments(), &liststage::repaint);
}
BENCHMARK(BM_ShortLineCommentsRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The long comments scrolled to their middle, and the window turned, from upright to landscape and
// back in turn: from the new width to the first frame painted at it (whether every row shown is as
// high as its text, and which row is at the top, is counted after the loop).
void BM_LongCommentsWidthChange(benchmark::State& state) {
    NavigatorWindow& window = liststage::stage();
    views::Comments* comments = showComments(longComments());
    QListView* list = comments->list();
    const int middle = comments->collection()->rowCount() / 2;
    list->scrollTo(list->model()->index(middle, 0), QAbstractItemView::PositionAtTop);
    window.repaint();
    const QSize sizes[]{liststage::PHONE, liststage::PHONE.transposed()};
    int turns = 0;
    for (auto _ : state) {
        window.resize(sizes[++turns % 2]);
        QCoreApplication::processEvents();
        window.repaint();
    }
    // 1 when the last frame showed every row whole, with the middle row still at the top.
    state.counters["rows_whole"] = shownrows::unmeasuredShownRow(list).isEmpty();
    state.counters["top_row"] = list->indexAt(QPoint(1, 0)).row();
    state.counters["middle_row"] = middle;
    closeComments();
    window.resize(liststage::PHONE);
}
BENCHMARK(BM_LongCommentsWidthChange)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_Baseline_CommentsRepaint(benchmark::State& state) {
    onComments(state, comments(), &liststage::repaint);
}
BENCHMARK(BM_Baseline_CommentsRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The comments of a document opened and left alone until every row is measured in idle time: the
// time that takes, and the longest the event loop waited at once meanwhile (a timer of its own
// that fires whenever the loop is free measures the gaps).
template <QByteArray (*Body)()> void commentsMeasuredInIdleTime(benchmark::State& state) {
    toolkit::Navigator* navigator = liststage::stage().navigator();
    const QByteArray body = Body();
    double longest = 0;
    for (auto _ : state) {
        navigator->pushView<views::Comments>(nullptr, toolkit::Transition::None);
        auto* comments = qobject_cast<views::Comments*>(navigator->activeView());
        Q_EMIT comments->request()->completed(body);
        QElapsedTimer gap;
        gap.start();
        QTimer probe;
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            longest = std::max(longest, gap.nsecsElapsed() / 1e6);
            gap.restart();
        });
        probe.start();
        while (!comments->heights()->allMeasured())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        probe.stop();
        state.PauseTiming();
        closeComments();
        state.ResumeTiming();
    }
    state.counters["longest_wait_ms"] = longest;
}

void BM_CommentsMeasuredInIdleTime(benchmark::State& state) {
    commentsMeasuredInIdleTime<comments>(state);
}
BENCHMARK(BM_CommentsMeasuredInIdleTime)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LongCommentsMeasuredInIdleTime(benchmark::State& state) {
    commentsMeasuredInIdleTime<longComments>(state);
}
BENCHMARK(BM_LongCommentsMeasuredInIdleTime)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Baseline_DailyToFirstFrame(benchmark::State& state) {
    liststage::dailyToFirstFrame(state, liststage::dailyDocument(1000));
}
BENCHMARK(BM_Baseline_DailyToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
