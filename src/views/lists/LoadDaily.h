#pragma once

#include "views/lists/ListLoader.h"

namespace views {

// The loading screen of the day's misère games: loads "/mis-json.php" and gives its place to
// views::Daily.
class LoadDaily : public ListLoader {
    Q_OBJECT
public:
    // The day's misère document's address.
    static QString DAILY();

    explicit LoadDaily(QWidget* parent = nullptr);

protected:
    toolkit::ViewFactory listView() const override;
};

} // namespace views
