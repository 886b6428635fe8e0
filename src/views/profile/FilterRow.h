#pragma once

#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;
class QHBoxLayout;
class QLabel;

namespace views {

// The row of three filter boxes above a player's list (recent games, comments), with an optional
// label in front. The boxes start checked and act at once on the rows already loaded; their
// labels are short on a phone held upright and long otherwise.
//
// The row takes the width its view gives it and asks for none of its own: labels with long counts
// from the website are set in a smaller text, down to MIN_TEXT_PIXELS, until they stand whole on
// the row's one line, and can never widen the view or the window.
class FilterRow : public QWidget {
    Q_OBJECT
public:
    // The smallest text the labels are set in to fit the row.
    static constexpr int MIN_TEXT_PIXELS = 10;

    explicit FilterRow(QWidget* parent = nullptr);

    // True for a phone in portrait: the view taller than wide and the device no tablet.
    static bool useShortLabels(bool portrait);

    QLabel* showLabel() const { return _show; }
    QCheckBox* box(int i) const { return _boxes.at(std::size_t(i)); }
    bool isChecked(int i) const;
    // The label in front (hidden when empty) and the three boxes' labels.
    void setTexts(const QString& show, const std::array<QString, 3>& labels);
    // The text size the labels are set in now, in pixels.
    int textPixels() const { return _textPixels; }

Q_SIGNALS:
    // A box was checked or unchecked by the player.
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sets the labels in the size class's text, or in the largest smaller one that fits the width.
    void fitTexts();
    void setTextPixels(int pixels);

    QHBoxLayout* _row;
    QLabel* _show;
    std::array<QCheckBox*, 3> _boxes;
    int _textPixels = 0;
};

} // namespace views
