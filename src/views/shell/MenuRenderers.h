#pragma once

#include "renderers/IconItemRenderer.h"

namespace views {

// Rows of the main list: entry icon, label and the sign-in service's name.
class MenuInnerClass1 : public renderers::IconItemRenderer {
    Q_OBJECT
public:
    explicit MenuInnerClass1(QObject* parent = nullptr);
};

// Rows of the language list: flag and the language's own name.
class MenuInnerClass0 : public renderers::IconItemRenderer {
    Q_OBJECT
public:
    explicit MenuInnerClass0(QObject* parent = nullptr);
};

} // namespace views
