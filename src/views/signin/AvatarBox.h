#pragma once

#include <QWidget>

namespace views {

class AvatarImage;

// The box of a player's picture on the sign-in card and the profile: the picture ("avatar") fills
// it, and the box keeps the size class's avatar size (Trelvan::AVATAR_WIDTH by AVATAR_HEIGHT) as
// that changes. It shows the male drawing until the view hands the picture the player's own; the
// view watches the box's taps.
class AvatarBox : public QWidget {
    Q_OBJECT
public:
    explicit AvatarBox(QWidget* parent);

    AvatarImage* image() const { return _image; }

private:
    void followAvatarSize();

    AvatarImage* _image;
};

} // namespace views
