#pragma once

#include <QLabel>
#include <QStringList>

namespace toolkit {

// A label of plain text in at most a few lines, broken at blanks (inside a word only when the word
// alone is wider than the label), the last line elided when the text needs more. Unlike a
// word-wrapped QLabel it asks for the width of its text on one line, up to its maximum width, and
// for the height of its lines at the width it gets, so that a layout gives it the room its lines
// need and never cuts through them; and it asks for no width of its own as a minimum, so that no
// text, however long, can widen its view or the window. It shows no more of a text than a clipped
// website text holds, so that no caller's text makes it lay out more on every size hint and paint.
// The lines stand by the label's alignment.
class ClampedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClampedLabel(int maxLines, QWidget* parent = nullptr);

    // The lines shown at width (at most the label's maximum width), the last one elided when the
    // text needs more; an empty text has none.
    QStringList lines(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The width in which lines() keeps the shown text on one line.
    int oneLineWidth() const;
    // The text as it is shown: its first toolkit::MAX_SHOWN characters, on one line before
    // breaking, every run of blanks and line breaks one blank. Worked out once for each text the
    // label is given, however it was set (QLabel::setText is not virtual).
    const QString& shownText() const;

    int _maxLines;
    mutable QString _source, _shown;
};

} // namespace toolkit
