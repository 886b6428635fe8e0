#pragma once

#include "toolkit/View.h"

class QToolButton;

namespace views {

class AvatarImage;

// One player's picture, as large as the view allows. The view data's "zoom" entry is the picture
// (see AvatarImage::zoomEntry) and its "name" the title; a sign-in record has no "name", so the
// title stays empty there. The view loads nothing but the picture and changes nothing.
class Avatar : public toolkit::View {
    Q_OBJECT
public:
    explicit Avatar(QWidget* parent = nullptr);

    QToolButton* backButton() const { return _back; }
    AvatarImage* image() const { return _image; }

protected:
    void init() override;

private:
    QToolButton* _back;
    AvatarImage* _image;
};

} // namespace views
