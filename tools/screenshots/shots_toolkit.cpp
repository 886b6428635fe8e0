// Renders the view toolkit offscreen to PNG files: a navigator with a title, a back button, an
// action button and a busy indicator under an open callout (toolkit_callout.png), a modal
// question centred on its owner over the dimmed window (toolkit_modal.png) and a downward slide
// half way through (toolkit_slide.png).
// Usage: QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini \
//        build/bin/shots_toolkit [output folder]
#include "toolkit/BusyIndicator.h"
#include "toolkit/Callout.h"
#include "toolkit/Navigator.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A white chevron pointing left, as the back icon of the views.
QIcon backIcon() {
    QPixmap pixmap(48, 48);
    // A new pixmap starts with undefined contents, so it is cleared before drawing; transparent
    // pixels let the bar show around the stroke.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath chevron;
    // The arms end at y 10 and 38 and meet at y 24, half of the 48-pixel height, so the tip sits
    // in the vertical middle.
    chevron.moveTo(30, 10);
    chevron.lineTo(16, 24);
    chevron.lineTo(30, 38);
    painter.drawPath(chevron);
    return QIcon(pixmap);
}

class LanguageCallout : public toolkit::Callout {
public:
    explicit LanguageCallout(QWidget* parent) : Callout(parent) {
        auto* column = new QVBoxLayout(this);
        auto* list = new QListWidget(this);
        list->addItems({"English", "Русский", "Deutsch"});
        list->setFrameShape(QFrame::NoFrame);
        // Three rows of 32 pixels make 96, the height that the style sheet below gives the items;
        // another language needs the factor raised, or the list has to scroll.
        list->setFixedSize(160, 3 * 32);
        list->setStyleSheet("QListWidget::item { height: 32px; }");
        column->addWidget(list);
    }
};

class QuestionCallout : public toolkit::Callout {
public:
    explicit QuestionCallout(QWidget* parent) : Callout(parent) {
        setPosition(Position::Middle);
        auto* column = new QVBoxLayout(this);
        column->addWidget(new QLabel("Really quit?", this));
        // Created without a parent: addLayout() below hands the row to the column, which then owns
        // it.
        auto* row = new QHBoxLayout;
        row->addWidget(new QPushButton("Yes", this));
        row->addWidget(new QPushButton("No", this));
        column->addLayout(row);
    }
};

// Stands in for a menu screen. Its constructor builds the widgets, while the title waits for
// init(), because it comes from the data given to pushView() or replaceView().
class DemoView : public toolkit::View {
public:
    DemoView() {
        auto* back = new QToolButton(this);
        back->setIcon(backIcon());
        back->setIconSize(QSize(28, 28));
        setNavigationContent({back});
        auto* busy = new toolkit::BusyIndicator(this);
        busy->setSymbolColor(Qt::white);
        language = new QToolButton(this);
        language->setText("EN");
        setActionContent({busy, language});

        auto* column = new QVBoxLayout(this);
        // Without margins the list reaches the edges of the view, as a full-screen menu does.
        column->setContentsMargins(0, 0, 0, 0);
        auto* list = new QListWidget(this);
        for (const char* entry : {"Odnoklassniki", "Mail.Ru", "VKontakte", "Facebook", "Google+", "Website",
                                  "Weekly top", "Daily misère", "Settings"})
            list->addItem(entry);
        list->setStyleSheet("QListWidget { font-size: 18px; } QListWidget::item { height: 48px; }");
        column->addWidget(list);
    }
    // Public because main() opens the language callout on this button.
    QToolButton* language;

protected:
    // A string in the data becomes the title, so "Menu" gives "Menu"; data of another kind, null
    // included, gives "Trelvan".
    void init() override { setTitle(data().is_string() ? data().get_string().c_str() : "Trelvan"); }
};

class SplashView : public toolkit::View {
public:
    SplashView() {
        setActionBarVisible(false);
        setStyleSheet("background: #F0F0F0;");
        auto* column = new QVBoxLayout(this);
        auto* name = new QLabel("Trelvan", this);
        name->setAlignment(Qt::AlignCenter);
        name->setStyleSheet("font-size: 40px; color: #0066CC;");
        column->addWidget(name);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots"));
    // QPixmap::save() creates no folders, so the output folder and its missing parents are made
    // first.
    QDir().mkpath(out.path());

    toolkit::Navigator navigator;
    navigator.resize(360, 640);
    navigator.show();
    // The duration is static, shared by all navigators; zero puts the first view in place at once
    // for the still pictures.
    toolkit::Navigator::setTransitionDuration(0);
    navigator.pushView<DemoView>("Trelvan");
    QTest::qWait(200);
    auto* view = static_cast<DemoView*>(navigator.activeView());

    auto* language = new LanguageCallout(view);
    language->open(view->language);
    QTest::qWait(200);
    navigator.grab().save(out.filePath("toolkit_callout.png"));
    // Closed before the question opens, so that the second picture shows the question alone.
    language->close();

    auto* question = new QuestionCallout(view);
    question->open(view, true);
    QTest::qWait(200);
    navigator.grab().save(out.filePath("toolkit_modal.png"));
    question->close();

    // The splash leaves as the menu enters from the top edge; grabbed half way.
    navigator.replaceView<SplashView>(nullptr, toolkit::Transition::None);
    QTest::qWait(100);
    // Raised only now, with the splash already in place. The grab comes about 500 ms into a 2000
    // ms slide, which leaves some 1500 ms before the movement ends on a slow machine.
    toolkit::Navigator::setTransitionDuration(2000);
    navigator.replaceView<DemoView>("Menu", toolkit::Transition::SlideDown);
    QTest::qWait(500);
    navigator.grab().save(out.filePath("toolkit_slide.png"));
    return 0;
}
