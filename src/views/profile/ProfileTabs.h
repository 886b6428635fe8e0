#pragma once

#include "toolkit/Navigator.h"

namespace views {

// The views that a profile's tabs open, one factory per tab, pushed with the player's id. A tab
// without a registered view opens nothing. The views register in the table of ProfileTabs.cpp,
// as the menu's entries do in MenuEntries.cpp.
class ProfileTabs {
public:
    // The nine tabs in the order the profile lists them.
    enum class Tab { Matches, Money, Game, Pass, Misere, Catch, Rep, Comments, Cards };

    // The factory of tab's view; empty when that view is not registered.
    static toolkit::ViewFactory factory(Tab tab);
    static void setFactory(Tab tab, toolkit::ViewFactory factory);
};

} // namespace views
