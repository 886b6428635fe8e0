#include "views/profile/FilterRow.h"

#include "app/Trelvan.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

namespace views {

FilterRow::FilterRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("group"));
    // As wide as the view, whatever the labels hold.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _row = new QHBoxLayout(this);
    const int padding = int(Trelvan::PADDING);
    _row->setContentsMargins(padding, padding, padding, padding);
    _show = new QLabel(this);
    _show->setObjectName(QStringLiteral("showLabel"));
    _show->setTextFormat(Qt::PlainText);
    _show->hide();
    _row->addWidget(_show, 0, Qt::AlignBaseline);
    for (std::size_t i = 0; i < _boxes.size(); ++i) {
        _boxes[i] = new QCheckBox(this);
        _boxes[i]->setChecked(true);
        // A box is toggled by the player's click only: a label change never moves the filter.
        connect(_boxes[i], &QCheckBox::clicked, this, &FilterRow::changed);
        _row->addWidget(_boxes[i], 0, Qt::AlignBaseline);
    }
    _row->addStretch(1);
    setTextPixels(Trelvan::textPixels());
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
    fitTexts();
}

void FilterRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) fitTexts();
}

void FilterRow::fitTexts() {
    const auto needed = [this] {
        _row->invalidate();
        return _row->sizeHint().width();
    };
    int pixels = Trelvan::textPixels();
    setTextPixels(pixels);
    // Text widths grow with the text size: scaled down by the share that fits, then a pixel at a
    // time while the rounding leaves it too wide.
    if (const int width = needed(); width > this->width() && width > 0) {
        pixels = std::max(MIN_TEXT_PIXELS, pixels * this->width() / width);
        setTextPixels(pixels);
        while (pixels > MIN_TEXT_PIXELS && needed() > this->width())
            setTextPixels(--pixels);
    }
}

void FilterRow::setTextPixels(int pixels) {
    if (pixels == _textPixels) return;
    _textPixels = pixels;
    setStyleSheet(QStringLiteral("QLabel, QCheckBox { font-size: %1px; }"
                                 "QCheckBox::indicator { width: %2px; height: %2px; }")
                      .arg(pixels)
                      .arg(pixels + 2));
}

} // namespace views
