#pragma once

#include "views/stats/ChartView.h"
#include "views/stats/PieChart.h"

#include <QColor>
#include <QList>

namespace views {

// A player's statistic as a pie: one wedge per row of the document, labelled with the row's first
// value beside the pie, sized by its second value, coloured from the view's fills in turn. The
// four pies differ only in their document, title and fills.
class PieView : public ChartView {
    Q_OBJECT
public:
    std::size_t cellsPerRow() const override { return 2; }
    void showRows(const std::vector<website::StatsRow>& rows) override;

    PieChart* chart() const { return _chart; }
    const QList<QColor>& fills() const { return _fills; }

protected:
    PieView(const QString& stats, const QString& titleKey, QList<QColor> fills, QWidget* parent);

private:
    PieChart* _chart;
    QList<QColor> _fills;
};

// The player's ordinary games.
class Game : public PieView {
    Q_OBJECT
public:
    static QString STATS();
    explicit Game(QWidget* parent = nullptr);
};

// The player's all-pass rounds.
class Pass : public PieView {
    Q_OBJECT
public:
    static QString STATS();
    explicit Pass(QWidget* parent = nullptr);
};

// The player's misère games.
class Misere : public PieView {
    Q_OBJECT
public:
    static QString STATS();
    explicit Misere(QWidget* parent = nullptr);
};

// The player catching opponents' misères.
class Catch : public PieView {
    Q_OBJECT
public:
    static QString STATS();
    explicit Catch(QWidget* parent = nullptr);
};

} // namespace views
