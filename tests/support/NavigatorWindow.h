#pragma once

#include "toolkit/Navigator.h"

#include <QSize>
#include <QVBoxLayout>
#include <QWidget>

// A top-level window filled edge to edge by a view navigator, as the client's own window is: the
// stage of the view tests and of the screenshot programs.
class NavigatorWindow : public QWidget {
public:
    explicit NavigatorWindow(QSize size) {
        resize(size);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        _navigator = new toolkit::Navigator(this);
        layout->addWidget(_navigator);
    }

    toolkit::Navigator* navigator() const { return _navigator; }

private:
    toolkit::Navigator* _navigator;
};
