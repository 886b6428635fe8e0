#pragma once

class QToolButton;

namespace toolkit {
class BusyIndicator;
class View;
} // namespace toolkit

namespace views {

// The action bar of the profile and its lists: Back at the left and, at the right, the white busy
// sign that turns until the view's document has come.
struct ProfileBar {
    QToolButton* back;
    toolkit::BusyIndicator* busy;
};

ProfileBar setUpProfileBar(toolkit::View* view);

} // namespace views
