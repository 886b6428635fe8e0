#include "views/profile/FilterRow.h"

#include "app/Trelvan.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

namespace views {

FilterRow::FilterRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("group"));
    auto* row = new QHBoxLayout(this);
    const int padding = int(Trelvan::PADDING);
    row->setContentsMargins(padding, padding, padding, padding);
    _show = new QLabel(this);
    _show->setObjectName(QStringLiteral("showLabel"));
    _show->setTextFormat(Qt::PlainText);
    _show->hide();
    row->addWidget(_show, 0, Qt::AlignBaseline);
    for (std::size_t i = 0; i < _boxes.size(); ++i) {
        _boxes[i] = new QCheckBox(this);
        _boxes[i]->setChecked(true);
        // A box is toggled by the player's click only: a label change never moves the filter.
        connect(_boxes[i], &QCheckBox::clicked, this, &FilterRow::changed);
        row->addWidget(_boxes[i], 0, Qt::AlignBaseline);
    }
    row->addStretch(1);
    const int textPixels = Trelvan::textPixels();
    setStyleSheet(QStringLiteral("QLabel, QCheckBox { font-size: %1px; }"
                                 "QCheckBox::indicator { width: %2px; height: %2px; }")
                      .arg(textPixels)
                      .arg(textPixels + 2));
}

bool FilterRow::useShortLabels(bool portrait) {
    return portrait && !Trelvan::IS_TABLET;
}

bool FilterRow::isChecked(int i) const {
    return box(i)->isChecked();
}

void FilterRow::setTexts(const QString& show, const std::array<QString, 3>& labels) {
    _show->setText(show);
    // An empty label takes no room, so the boxes start at the row's edge.
    _show->setVisible(!show.isEmpty());
    for (std::size_t i = 0; i < _boxes.size(); ++i)
        _boxes[i]->setText(labels[i]);
}

} // namespace views
