#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace views {

// One entry of a legend: a series or wedge name with its colour, shown as a filled square, or as a
// short stroke for a line series.
struct LegendEntry {
    QString name;
    QColor colour;
    bool line = false;
    bool operator==(const LegendEntry&) const = default;
};

// A legend in a horizontal direction: the entries side by side, centred, wrapping onto further rows
// when the width runs out. Names are plain text.
class ChartLegend : public QWidget {
    Q_OBJECT
public:
    explicit ChartLegend(QWidget* parent = nullptr);

    void setEntries(const QList<LegendEntry>& entries);
    const QList<LegendEntry>& entries() const { return _entries; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Placed {
        QRectF marker;
        QRectF text;
    };
    // Where each entry goes in a legend of this width, and the height it takes.
    QList<Placed> place(int width, int* height) const;
    qreal entryWidth(const LegendEntry& entry) const;

    QList<LegendEntry> _entries;
};

// The legend's stand-in where the platform shows no legends: a row of labels, each on its series'
// colour. The row starts hidden and takes no room until shown.
class ColourLabelRow : public QWidget {
    Q_OBJECT
public:
    explicit ColourLabelRow(QWidget* parent = nullptr);
    // A label on background, appended to the row.
    QLabel* addLabel(const QColor& background);
    QList<QLabel*> labels() const { return _labels; }

private:
    QHBoxLayout* _layout;
    QList<QLabel*> _labels;
};

} // namespace views
