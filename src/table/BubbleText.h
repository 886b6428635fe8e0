#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

class QPainter;

// The lines a speech bubble shows of a chat line: the line with every run of blanks and line breaks
// made one blank, its first red card text ("10♦", "Д♥") red, broken into lines no wider than the
// bubble's room (at blanks, and inside a word only when the word alone is wider), and no more of
// them than the room's height holds. A line that needs more ends the last line shown with "…". A
// right-to-left line runs and stands flush right.
// No line is laid out beyond those that fit, however long the chat line.
class BubbleText {
public:
    // The line to show; nothing is shown of it until it is laid out.
    void setText(const QString& line);

    // Lays the text out in font: on one line when width is not positive, else in lines at most
    // width wide, as many as fit in height (at least one).
    void layOut(const QFont& font, qreal width, qreal height);
    // The lines laid out: as wide as the text on one line, or width once the text breaks.
    QSizeF size() const { return _size; }
    // Draws the lines laid out with their top left corner at topLeft.
    void draw(QPainter* painter, QPointF topLeft) const;

private:
    struct Lines {
        int count = 0;    // lines that fit
        bool cut = false; // text left over after them
        qreal height = 0; // of the lines that fit
    };
    // Lays the first kept characters of the text out in _layout, followed by "…" when that is not
    // all of it, line after line, until the text ends or the next line would reach below height.
    Lines fill(qsizetype kept, qreal width, qreal height);

    QString _text;
    qsizetype _redStart = -1;
    qsizetype _redLength = 0;
    QTextLayout _layout;
    int _lineCount = 0;
    QSizeF _size;
};
