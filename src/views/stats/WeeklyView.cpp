#include "views/stats/WeeklyView.h"

#include "app/Texts.h"
#include "app/Trelvan.h"
#include "toolkit/Device.h"

#include <QBoxLayout>
#include <QLabel>

namespace views {

namespace {

constexpr int PADDING = int(Trelvan::PADDING);

} // namespace

WeeklyView::WeeklyView(const QString& stats, const QString& titleKey, const QList<Series>& series,
                       QWidget* parent)
    : ChartView(stats, titleKey, parent), _chart(new WeeklyChart(this)), _group(new ColourLabelRow(this)) {
    _chart->setObjectName(QStringLiteral("chart"));
    _chart->setContentsMargins(PADDING, 0, PADDING, 0);
    _group->setObjectName(QStringLiteral("labels"));
    for (const Series& s : series) {
        _chart->addSeries(s.kind, QColor::fromRgb(s.colour));
        _group->addLabel(QColor::fromRgb(s.colour));
        _nameKeys.append(s.nameKey);
    }
    content()->setContentsMargins(PADDING, PADDING, 0, 0);
    content()->setSpacing(PADDING);
    content()->addWidget(_chart, 1);
    content()->addWidget(_group);
}

void WeeklyView::init() {
    if (toolkit::Device::instance().platformContains(QStringLiteral("QNX"))) {
        _group->show();
        return;
    }
    _legend = new ChartLegend(this);
    _legend->setObjectName(QStringLiteral("legend"));
    _legend->setEntries(_chart->legendEntries());
    connect(_chart, &WeeklyChart::legendChanged, _legend,
            [this] { _legend->setEntries(_chart->legendEntries()); });
    content()->addWidget(_legend);
}

void WeeklyView::localize() {
    for (int s = 0; s < _nameKeys.size(); ++s)
        _chart->setSeriesName(s, localized(_nameKeys[s]));
    const QList<QLabel*> labels = _group->labels();
    for (int s = 0; s < _nameKeys.size(); ++s)
        labels[s]->setText(localized(_nameKeys[s]));
}

void WeeklyView::showRows(const std::vector<website::StatsRow>& rows) {
    const WeeklyTable table = readWeeks(rows, std::size_t(_nameKeys.size()));
    _chart->setWeeks(table.weeks, table.values);
}

} // namespace views
