#pragma once

#include "renderers/WrappedText.h"

#include <QFont>
#include <QStaticText>
#include <QString>
#include <memory>
#include <optional>

class QPainter;
class QRectF;

namespace renderers {

// A text as a list row shows it: on one line, cut short with an ellipsis or at the edge of its box,
// or whole, in as many lines as it takes (WrappedText). The lines are worked out the first time the
// text is measured or drawn at a width in a font and kept for every later paint at that width and
// font (the copies of a ShownText share them), and so is the layout of the glyphs of a text on one
// line, from the first time it is drawn (a whole text keeps its glyphs as WrappedText says): a row
// is cut once for each width it is shown at, and a repaint or a scroll step only draws it. Each
// paragraph is laid out in its own direction, a right-to-left one standing at the right of its box
// with its ellipsis at its end, on the left. The text is drawn as plain text, whatever it holds.
class ShownText {
public:
    enum class Form {
        Ellipsis, // one line, cut short with an ellipsis; line breaks show as blanks
        Edge,     // one line, cut at the edge of its box; line breaks show as blanks
        Whole,    // every line: a new one at each line break and wherever a line is full, at a
                  // blank (inside a word only when the word alone is wider than the line); a tab
                  // shows as a blank
    };

    ShownText() = default;
    // text: as read (clipped).
    ShownText(QString text, Form form = Form::Ellipsis);

    const QString& text() const;
    bool isEmpty() const { return text().isEmpty(); }

    // The lines it shows at width in font.
    QStringList lines(const QFont& font, qreal width) const;
    // From the top of its first line to the bottom of its last at width in font; 0 when empty.
    qreal height(const QFont& font, qreal width) const;
    // Draws its lines in box in the painter's font, one under the other from the box's top, or
    // centred in the box's height when vertical is Qt::AlignVCenter; of a whole text, only the
    // lines that the painter shows (on its device, within its clip), and of one taller than the box
    // the lines that fit, the last ending with "…".
    void draw(QPainter* painter, const QRectF& box, Qt::Alignment vertical = Qt::AlignTop) const;

private:
    struct Shared {
        QString text;
        Form form = Form::Ellipsis;
        // The cut last made: its font and width; on one line, the line, its direction and its
        // glyphs once drawn; whole, its lines.
        QFont font;
        qreal width = -1;
        QString line;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        std::optional<QStaticText> laid;
        WrappedText wrapped;
        // Between the tops of two lines, the height of one, and from the top of the first to the
        // bottom of the last.
        qreal step = 0;
        qreal lineHeight = 0;
        qreal height = 0;
    };
    // The cut at width in font, made now unless it is the one last made.
    Shared& cut(const QFont& font, qreal width) const;

    std::shared_ptr<Shared> _shared;
};

} // namespace renderers
