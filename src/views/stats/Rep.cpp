#include "views/stats/Rep.h"

#include "app/Util.h"
#include "toolkit/Device.h"

#include <QBoxLayout>

namespace views {

namespace {

bool withoutLegends() {
    return toolkit::Device::instance().platformContains(QStringLiteral("QNX"));
}

} // namespace

QString Rep::STATS_NICE() {
    return Util::MAIN_SITE() + QStringLiteral("/rep-json.php?title=nice&id=");
}

const QList<QColor>& Rep::FILLS() {
    static const QList<QColor> fills{QColor(0x66CC66), QColor(0xCC0000)};
    return fills;
}

Rep::Rep(QWidget* parent)
    : ChartView(STATS_NICE(), QStringLiteral("profile.rep"), parent), _nice(new PieChart(this)) {
    _nice->setObjectName(QStringLiteral("chart"));
    _nice->setLabelsShown(withoutLegends());
    content()->addWidget(_nice, 1);
    applyLayoutState();
}

void Rep::init() {
    if (withoutLegends()) return;
    _legend = new ChartLegend(this);
    _legend->setObjectName(QStringLiteral("legend"));
    connect(_nice, &PieChart::wedgesChanged, this, &Rep::followWedges);
    content()->addWidget(_legend);
    applyLayoutState();
}

void Rep::followWedges() {
    QList<LegendEntry> entries;
    for (const Wedge& wedge : _nice->wedges())
        entries.append({wedge.label, wedge.fill});
    _legend->setEntries(entries);
}

void Rep::showRows(const std::vector<website::StatsRow>& rows) {
    _nice->setWedges(pieWedges(rows, FILLS(), LABEL_PREFIX));
}

void Rep::applyLayoutState() {
    // Portrait: the legend under the pie, across the width, its entries centred; landscape: to the
    // pie's right, in the middle.
    const bool portrait = layoutState() == PORTRAIT;
    content()->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (_legend) {
        content()->setAlignment(_legend, portrait ? Qt::Alignment() : Qt::AlignVCenter);
        _legend->setMaximumWidth(portrait ? QWIDGETSIZE_MAX : width() / 3);
    }
}

void Rep::resizeEvent(QResizeEvent* event) {
    ChartView::resizeEvent(event);
    // In landscape the legend takes at most a third of the width and wraps within it.
    if (_legend && layoutState() == LANDSCAPE) _legend->setMaximumWidth(width() / 3);
}

} // namespace views
