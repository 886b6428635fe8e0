#pragma once

#include "toolkit/ChartPie.h"
#include "views/stats/ChartPicture.h"
#include "views/stats/layout/PieCallouts.h"
#include "views/stats/layout/PieWedges.h"
#include "website/documents/StatsDocument.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace views {

// The wedges of a statistics table, one per row of the first MAX_WEDGES: the label is prefix
// followed by cell 0's text, the value cell 1's number; row k takes fill k modulo the number of
// fills, whether or not the rows before it are drawn.
QList<Wedge> pieWedges(const std::vector<website::StatsRow>& rows, const QList<QColor>& fills,
                       const QString& prefix = QString());

// A full pie of wedges in their order, with no legend of its own. Labels, when shown, stand in a
// column on each side of the pie, each joined to its wedge by a line, moved apart where those of
// small neighbouring wedges would overlap; the pie leaves them room. (The chart's own outside
// labels overlap each other and are cut off at the edges, so the pie draws its labels itself.)
// Labels are plain text. Each label is measured once per wedges and font (and only as far as its
// lines can show it), laid out once per plot area and painted into a picture of its own: a repaint
// draws the pictures. The pie itself is the charts library's (toolkit::ChartPie), from a module
// loaded with the first pie; without that module the pie's area stays empty.
class PieChart : public QWidget {
    Q_OBJECT
public:
    explicit PieChart(QWidget* parent = nullptr);

    void setWedges(QList<Wedge> wedges);
    const QList<Wedge>& wedges() const { return _wedges; }
    void setLabelsShown(bool shown);
    bool labelsShown() const { return _labelsShown; }
    // The room between the chart's edges and the pie with its labels.
    void setPadding(int padding);
    // The chart's series: a slice per wedge drawn, its value the wedge's share (wedgeShares); null
    // without the pie's module.
    QPieSeries* series() const { return _pie ? _pie->series() : nullptr; }
    // The labels as they are drawn now (none while labels are hidden).
    const std::vector<Callout>& callouts() const { return _callouts.callouts; }

Q_SIGNALS:
    void wedgesChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Places the labels and sizes the pie to leave them room.
    void placeLabels();
    // Draws the labels over the pie.
    void paintLabels(QPainter* painter);

    QList<Wedge> _wedges;
    // The labels of the wedges drawn, measured in the chart's font as far as layouts needed.
    std::vector<CalloutLabel> _labels;
    CalloutLayout _callouts;
    // A picture of each callout's text, painted at its first paint after the layout.
    std::vector<ChartPicture> _texts;
    bool _labelsShown = true;
    // Made last, as its events reach the members above.
    std::unique_ptr<toolkit::ChartPie> _pie;
};

} // namespace views
