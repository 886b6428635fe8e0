#pragma once

#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;

namespace views {

// The row of three filter boxes above a player's list (recent games, comments), with an optional
// label in front. The boxes start checked and act at once on the rows already loaded; their
// labels are short on a phone held upright and long otherwise.
class FilterRow : public QWidget {
    Q_OBJECT
public:
    explicit FilterRow(QWidget* parent = nullptr);

    // True for a phone in portrait: the view taller than wide and the device no tablet.
    static bool useShortLabels(bool portrait);

    QLabel* showLabel() const { return _show; }
    QCheckBox* box(int i) const { return _boxes.at(std::size_t(i)); }
    bool isChecked(int i) const;
    // The label in front (hidden when empty) and the three boxes' labels.
    void setTexts(const QString& show, const std::array<QString, 3>& labels);

Q_SIGNALS:
    // A box was checked or unchecked by the player.
    void changed();

private:
    QLabel* _show;
    std::array<QCheckBox*, 3> _boxes;
};

} // namespace views
