#pragma once

#include "views/common/Question.h"

namespace views {

// "Really quit?", which the menu asks on the Back key of the devices that want it; the menu ends
// the application when the answer is yes.
class ConfirmExit : public Question {
    Q_OBJECT
public:
    explicit ConfirmExit(QWidget* parent = nullptr) : Question(QStringLiteral("menu.quit"), parent) {}
};

} // namespace views
