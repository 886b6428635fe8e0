#pragma once

#include "views/lists/ListLoader.h"

namespace views {

// The loading screen of the weekly top: loads "/top-json.php" and gives its place to views::Top.
class LoadTop : public ListLoader {
    Q_OBJECT
public:
    // The weekly top document's address.
    static QString TOP();

    explicit LoadTop(QWidget* parent = nullptr);

protected:
    toolkit::ViewFactory listView() const override;
};

} // namespace views
