#pragma once

#include "toolkit/Navigator.h"
#include "toolkit/View.h"

#include <QIcon>

class QLabel;
class QTimer;

namespace views {

// The splash: the picture "load_menu" centred on light grey, no action bar. After DELAY_MS, or at
// once on a tap, it gives its place on the stack to the main menu, which slides in from the top.
class LoadMenu : public toolkit::View {
    Q_OBJECT
    Q_PROPERTY(QIcon LOAD READ LOAD WRITE setLOAD NOTIFY LOADChanged)
public:
    static constexpr int DELAY_MS = 4000;

    explicit LoadMenu(QWidget* parent = nullptr);

    QIcon LOAD() const { return _load; }
    void setLOAD(const QIcon& load);

Q_SIGNALS:
    void LOADChanged();

protected:
    void init() override;
    void onDeactivate() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showMenu();
    void updatePicture();

    QIcon _load;
    QLabel* _picture;
    // The switch to the menu, one-shot after DELAY_MS; armed by init, stopped by deactivation.
    QTimer* _timeout;
    // The menu arrives from the top edge and pushes the splash out at the bottom.
    const toolkit::Transition _slide = toolkit::Transition::SlideDown;
};

} // namespace views
