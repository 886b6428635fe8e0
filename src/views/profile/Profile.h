#pragma once

#include "toolkit/View.h"

namespace views {

// A player's profile, opened from a seat on the card table. Its data is the player's object from
// the user-info cache, or the bare player id when the cache has none. For now it shows the
// player's name (or id) as its title and goes back to the table with its back button.
class Profile : public toolkit::View {
    Q_OBJECT
public:
    explicit Profile(QWidget* parent = nullptr);

    // The title for a profile's data: the object's "name", else its "id", else the id text itself.
    static QString titleFor(const boost::json::value& data);

protected:
    void init() override;
};

} // namespace views
