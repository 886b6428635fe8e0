#include "views/stats/Pies.h"

#include "app/Trelvan.h"
#include "app/Util.h"

#include <QBoxLayout>

namespace views {

namespace {

QString statsAddress(const char* title) {
    return Util::MAIN_SITE() + QStringLiteral("/stats-json.php?title=") + QLatin1String(title) +
           QStringLiteral("&id=");
}

QList<QColor> colours(std::initializer_list<QRgb> rgbs) {
    QList<QColor> list;
    for (QRgb rgb : rgbs)
        list.append(QColor::fromRgb(rgb));
    return list;
}

// Ten oranges from strong to pale, the player's own results; a green and blue-greys for the rest.
const QList<QColor>& gameFills() {
    static const QList<QColor> fills =
        colours({0xFF9900, 0xFFA216, 0xFFAB2D, 0xFFB444, 0xFFBE5B, 0xFFC771, 0xFFD088, 0xFFD99F, 0xFFE2B6,
                 0xFFEBCC, 0x66CC66, 0xD7D7EB, 0xB2B2D9, 0x8E8EC7, 0x6969B4});
    return fills;
}

// Green first (no trick taken), then the oranges from pale to strong.
const QList<QColor>& passFills() {
    static const QList<QColor> fills = colours({0x66CC66, 0xFFEBCC, 0xFFE2B6, 0xFFD99F, 0xFFD088, 0xFFC771,
                                                0xFFBE5B, 0xFFB444, 0xFFAB2D, 0xFFA216, 0xFF9900});
    return fills;
}

// The all-pass fills with a red last.
const QList<QColor>& misereFills() {
    static const QList<QColor> fills = passFills() + colours({0xCC0000});
    return fills;
}

// A pale orange, ten greens from light to dark and a blue-grey.
const QList<QColor>& catchFills() {
    static const QList<QColor> fills = colours({0xFFEBCC, 0xC2EBC2, 0xB2E6B2, 0xA3E0A3, 0x94DB94, 0x85D685,
                                                0x75D175, 0x66CC66, 0x5CB85C, 0x52A352, 0x478F47, 0xB2B2D9});
    return fills;
}

} // namespace

PieView::PieView(const QString& stats, const QString& titleKey, QList<QColor> fills, QWidget* parent)
    : ChartView(stats, titleKey, parent), _chart(new PieChart(this)), _fills(std::move(fills)) {
    _chart->setObjectName(QStringLiteral("chart"));
    _chart->setPadding(int(Trelvan::PADDING));
    content()->addWidget(_chart);
}

void PieView::showRows(const std::vector<website::StatsRow>& rows) {
    _chart->setWedges(pieWedges(rows, _fills));
}

QString Game::STATS() {
    return statsAddress("game");
}

Game::Game(QWidget* parent) : PieView(STATS(), QStringLiteral("profile.game"), gameFills(), parent) {}

QString Pass::STATS() {
    return statsAddress("pass");
}

Pass::Pass(QWidget* parent) : PieView(STATS(), QStringLiteral("profile.pass"), passFills(), parent) {}

QString Misere::STATS() {
    return statsAddress("misere");
}

Misere::Misere(QWidget* parent) : PieView(STATS(), QStringLiteral("profile.misere"), misereFills(), parent) {}

QString Catch::STATS() {
    return statsAddress("catch");
}

Catch::Catch(QWidget* parent) : PieView(STATS(), QStringLiteral("profile.catch"), catchFills(), parent) {}

} // namespace views
