#pragma once

#include "views/stats/ChartPicture.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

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
// when the width runs out. Names are plain text, cut short with an ellipsis where one is wider than
// the legend; rows beyond MAX_ROWS, or beyond the height the legend is given, are left out. So no
// name and no number of entries makes the legend ask for more room than the view has. The names
// are measured once per entries and font, placed and cut short once per size, and painted into a
// picture: a repaint draws the picture.
class ChartLegend : public QWidget {
    Q_OBJECT
public:
    // A legend names a chart's series (three or four) or a reputation pie's wedges (two): in any
    // of the client's languages they take two rows at most on a phone, in either orientation.
    static constexpr int MAX_ROWS = 4;

    explicit ChartLegend(QWidget* parent = nullptr);

    void setEntries(const QList<LegendEntry>& entries);
    const QList<LegendEntry>& entries() const { return _entries; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // The names as they are drawn at the legend's present size, in order; an entry left out is not
    // listed.
    QStringList shownNames() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Placed {
        qsizetype entry;
        QRectF marker;
        QRectF text;
    };
    // Where the entries of the first MAX_ROWS rows go in a legend of this width, and the height
    // they take.
    QList<Placed> place(int width, int* height) const;
    // The entries that fit the legend as it is now, each with its name as drawn.
    const QList<std::pair<Placed, QString>>& shown() const;
    // The width of an entry whose name is as wide as nameWidth.
    qreal entryWidth(qreal nameWidth) const;
    // Measures the names again, and places and paints them again at the next paint.
    void measureNames();
    void paintEntries(QPainter& painter) const;

    QList<LegendEntry> _entries;
    // The width of each entry's name in the legend's font.
    QList<qreal> _nameWidths;
    // The entries shown at the size _shownFor; none until the first paint after a change.
    mutable std::optional<QList<std::pair<Placed, QString>>> _shown;
    mutable QSize _shownFor;
    ChartPicture _picture;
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
