#include "views/shell/MenuRenderers.h"

namespace views {

MenuInnerClass1::MenuInnerClass1(QObject* parent) : IconItemRenderer(QSize(48, 48), 18, parent) {}

MenuInnerClass0::MenuInnerClass0(QObject* parent) : IconItemRenderer(QSize(36, 27), 18, parent) {}

} // namespace views
