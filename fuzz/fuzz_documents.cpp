// Feeds arbitrary bytes to every reader of the website's documents: the body is parsed as the
// client parses a reply, and whatever JSON comes out goes to each reader. A reader must never
// crash, hang or read out of bounds, whatever the website sends; the sanitizers catch the rest.
//
// Inputs run long (scripts/test-fuzz allows 128 KB) and each has a time limit: a reader whose work
// grows faster than a text (a backtracking pattern, a search repeated over it) shows as a timeout.
//
// The JSON parser is compiled into this target (rather than taken from the shared library) so
// that its branches are instrumented too: the fuzzer then finds its way to well-formed documents
// of every shape instead of stopping at the first syntax error.
#include "toolkit/TextClip.h"
#include "views/stats/layout/PieWedges.h"
#include "views/stats/layout/WeeklyLayout.h"
#include "website/documents/Comments.h"
#include "website/documents/Document.h"
#include "website/documents/GameRow.h"
#include "website/documents/ListDocument.h"
#include "website/documents/PlayerRow.h"
#include "website/documents/ProviderUser.h"
#include "website/documents/ReplayItem.h"
#include "website/documents/StatsDocument.h"
#include "website/documents/TopRow.h"

#include <boost/json/src.hpp>
#include <cstddef>
#include <cstdint>

namespace {

// A replay item as the finished-game lists and the replay read it: its kind, and every step
// reached forward from the one before and backward from the last.
void readReplayItem(const boost::json::value& item) {
    (void)website::gameKind(item);
    const website::ReplayItem replay = website::ReplayItem::read(item);
    for (int c = 0; c <= replay.steps() + 1; ++c) {
        (void)replay.step(c, true);
        (void)replay.step(replay.steps() - c, false);
    }
}

// A replay item as its finished-game row reads it: the game number and each player's texts, each
// cut to the start that a row of 80 characters lays out.
void readFinishedGameRow(const boost::json::value& item) {
    const website::GameRow row = website::readGameRow(item);
    (void)toolkit::firstCharacters(row.rid, 80);
    if (!row.players) return;
    for (const website::GameRowPlayer& player : *row.players)
        for (const QString* text : {&player.name, &player.bid, &player.trix, &player.money})
            (void)toolkit::firstCharacters(*text, 80);
}

// A weekly top row as its list reads it: the label, the city, the face, the medal and the search.
void readTopRow(const boost::json::value& row) {
    (void)website::TopRow::label(row);
    (void)website::TopRow::city(row);
    (void)website::TopRow::face(row);
    (void)website::TopRow::medal(row);
    (void)website::TopRow::matches(row, QStringLiteral("ив"));
}

// A text measure of a proportional font: each character 3 to 9 wide by its code, lines 14 high;
// eliding cuts characters from the end and adds an ellipsis.
double textWidth(QStringView text) {
    double width = 0;
    for (QChar c : text)
        width += 3 + c.unicode() % 7;
    return width;
}

const views::TextMeasure MEASURE{[](const QString& text) { return textWidth(text); }, 14,
                                 [](const QString& text, double width) {
                                     qsizetype n = 0;
                                     for (double w = textWidth(u"…"); n < text.size(); ++n) {
                                         w += 3 + text[n].unicode() % 7;
                                         if (w > width) break;
                                     }
                                     return text.left(n) + u'…';
                                 }};

// The statistics charts laid out from the document as their views read it, in a phone's portrait
// and landscape: the pies' labels (2 cells a row), the weekly money columns (4) and the weekly
// matches' stacked areas under the wins line (5), of the weeks a weekly chart keeps.
void layOutCharts(const boost::json::value& document) {
    using views::WeeklyKind;
    const std::vector<WeeklyKind> money{WeeklyKind::Column, WeeklyKind::Column, WeeklyKind::Column};
    const std::vector<WeeklyKind> matches{WeeklyKind::Area, WeeklyKind::Area, WeeklyKind::Area,
                                          WeeklyKind::Line};
    for (const QRectF bounds : {QRectF(4, 4, 352, 560), QRectF(4, 4, 632, 280)}) {
        if (const auto rows = website::readStatsRows(document, 2)) {
            QList<views::Wedge> wedges;
            for (const website::StatsRow& row : *rows)
                wedges.append({website::statsText(row[0]), website::statsNumber(row[1]), {}});
            (void)views::layOutCallouts(bounds, views::wedgeLabels(wedges), MEASURE);
        }
        for (const std::vector<WeeklyKind>* kinds : {&money, &matches}) {
            const auto rows = website::readStatsRows(document, 1 + kinds->size());
            if (!rows) continue;
            views::WeeklyTable table = views::readWeeks(*rows, kinds->size());
            std::vector<views::WeeklySeries> series;
            for (std::size_t s = 0; s < kinds->size(); ++s)
                series.push_back({(*kinds)[s], std::move(table.values[s])});
            (void)views::layOutWeeks(table.weeks, series, bounds, MEASURE);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView body(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto document = website::parseDocument(body);
    const website::PlayerReply player = website::readPlayerReply(body);
    (void)website::readPlayer(player.row);
    if (!document) return 0;
    readReplayItem(*document);
    readFinishedGameRow(*document);
    readTopRow(*document);
    if (const boost::json::array* rows = website::listRows(*document)) {
        for (const boost::json::value& row : *rows) {
            readReplayItem(row);
            readFinishedGameRow(row);
            readTopRow(row);
            (void)website::readPlayer(row);
        }
    }
    // The list loaders' reading, which takes the rows out of its own parse.
    (void)website::readListDocument(body);
    // The recent games' and the comments' reading, which takes the rows out of the document: a
    // copy of it, so that the readers after them still see the rows.
    boost::json::value kept = *document;
    if (const std::optional<boost::json::array> rows = website::takeListRows(kept)) {
        (void)website::countRatings(*rows);
        for (const boost::json::value& row : *rows)
            (void)website::readComment(row);
    }
    // The chart views read 2 (pies), 4 (money) and 5 (matches) cells of each row.
    for (std::size_t cells : {2, 4, 5})
        if (const auto table = website::readStatsRows(*document, cells))
            for (const website::StatsRow& row : *table)
                for (const boost::json::value* v : row)
                    if (v) (void)v->kind();
    layOutCharts(*document);
    (void)website::readVkUser(*document);
    (void)website::readFacebookUser(*document);
    (void)website::readOkUser(*document);
    (void)website::readGoogleUser(*document);
    (void)website::readMailRuUser(*document);
    (void)website::readAccessToken(*document);
    return 0;
}
