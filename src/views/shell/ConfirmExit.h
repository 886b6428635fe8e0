#pragma once

#include "toolkit/Callout.h"

namespace views {

// The question "really quit?" with a yes and a no button, centred on the menu that owns it. Yes
// closes it with commit, no without; the menu decides what follows. Its texts follow the language.
class ConfirmExit : public toolkit::Callout {
    Q_OBJECT
public:
    explicit ConfirmExit(QWidget* parent = nullptr);
};

} // namespace views
