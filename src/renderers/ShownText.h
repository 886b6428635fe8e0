#pragma once

#include <QFont>
#include <QList>
#include <QStaticText>
#include <QString>
#include <memory>

class QPainter;
class QRectF;

namespace renderers {

// A text as a list row shows it: on one line cut short with an ellipsis, or broken at blanks into a
// few lines, the last one cut short. The cut and the layout of the glyphs are made the first time
// the text is drawn at a width in a font, and kept for every later paint at that width and font
// (the copies of a ShownText share them): a row is cut once for each width it is shown at, and a
// repaint or a scroll step only draws it. Line breaks show as blanks; the text is drawn as plain
// text, whatever it holds.
class ShownText {
public:
    // How a text too long for its lines ends: with an ellipsis, or cut at the edge of its box.
    enum class Ending { Ellipsis, Edge };

    ShownText() = default;
    // text: as read (clipped); maxLines: the lines it may take, one or more (an edge ending takes
    // one).
    ShownText(QString text, int maxLines = 1, Ending ending = Ending::Ellipsis);

    const QString& text() const;
    bool isEmpty() const { return text().isEmpty(); }

    // The lines it shows at width in font.
    QStringList lines(const QFont& font, qreal width) const;
    // Draws its lines left-aligned in box in the painter's font, one under the other from the box's
    // top, or centred in the box's height when vertical is Qt::AlignVCenter.
    void draw(QPainter* painter, const QRectF& box, Qt::Alignment vertical = Qt::AlignTop) const;

private:
    struct Shared {
        QString text;
        int maxLines = 1;
        Ending ending = Ending::Ellipsis;
        // The cut last made: its font, width and direction, and its lines.
        QFont font;
        qreal width = -1;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QList<QStaticText> lines;
        // Between the tops of two lines, and from the top of the first to the bottom of the last.
        qreal step = 0;
        qreal height = 0;
    };
    // The cut at width in font, made now unless it is the one last made.
    const QList<QStaticText>& cut(const QFont& font, qreal width, Qt::LayoutDirection direction) const;

    std::shared_ptr<Shared> _shared;
};

} // namespace renderers
