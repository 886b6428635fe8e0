#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

namespace toolkit {

// Covers the navigator while one view slides out and the next slides in: it paints snapshots of
// both, moved along direction (a unit step such as (-1, 0) for a slide to the left) by the
// progress from 0 to 1. It swallows the input of the views beneath until it is hidden.
class SlideOverlay : public QWidget {
public:
    explicit SlideOverlay(QWidget* parent);

    void start(const QPixmap& leaving, const QPixmap& entering, QPoint direction);
    void setProgress(double progress);
    void stop();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPixmap _leaving;
    QPixmap _entering;
    QPoint _direction;
    double _progress = 0;
};

} // namespace toolkit
