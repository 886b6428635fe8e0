#include "views/shell/Menu.h"

#include "app/Config.h"
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "toolkit/Callout.h"
#include "toolkit/Device.h"
#include "toolkit/Js.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "views/common/Art.h"
#include "views/common/RowList.h"
#include "views/shell/ConfirmExit.h"
#include "views/shell/Help.h"
#include "views/shell/MenuEntries.h"
#include "views/shell/MenuRenderers.h"
#include "views/shell/ShellPlatform.h"

#include <QListView>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace views {

namespace {

using Target = MenuEntries::Target;

const QString RU_RU = QStringLiteral("ru_RU");
const char* const LOCALE_KEY = "LOCALE";

struct EntryRow {
    Target target;
    const char* icon;
    const char* labelKey;
    // The sign-in service's name, the same in every language; null for the other entries and for
    // the website, whose name is a setting.
    const char* message;
};

// Listed first, and only where Game Center exists.
constexpr EntryRow GAME_CENTER = {Target::GC, "gc", "menu.play", "Apple Game Center"};

constexpr EntryRow ENTRIES[] = {
    {Target::OK, "ok", "menu.play", "Odnoklassniki"},
    {Target::MR, "mr", "menu.play", "Mail.Ru"},
    {Target::VK, "vk", "menu.play", "VKontakte"},
    {Target::FB, "fb", "menu.play", "Facebook"},
    {Target::GG, "gg", "menu.play", "Google+"},
    {Target::DE, "de", "menu.play", nullptr}, // the website's name, a setting
    {Target::LoadTop, "medal", "menu.weekly", nullptr},
    {Target::LoadDaily, "misere", "menu.daily", nullptr},
    {Target::Settings, "settings", "menu.settings", nullptr},
};

QListView* makeList(QWidget* parent, QAbstractItemModel* model, QStyledItemDelegate* renderer) {
    QListView* list = makeRowList(parent, model);
    list->setItemDelegate(renderer);
    return list;
}

} // namespace

Menu::Menu(QWidget* parent)
    : toolkit::View(parent), _locales{RU_RU, QStringLiteral("en_US"), QStringLiteral("de_DE")},
      HELP(art::icon(QStringLiteral("help"))), RU_RU_ICON(art::icon(QStringLiteral("flag_ru"))),
      EN_US_ICON(art::icon(QStringLiteral("flag_en"))), DE_DE_ICON(art::icon(QStringLiteral("flag_de"))) {
    _ac = new QStandardItemModel(this);
    _languages = new QStandardItemModel(this);
    _confirmExit = new ConfirmExit(this);

    auto* help = toolkit::makeBarButton(this, QStringLiteral("help"), HELP);
    connect(help, &QToolButton::clicked, this, [this] {
        if (toolkit::Navigator* navigator = this->navigator()) navigator->pushView<Help>();
    });
    setNavigationContent({help});

    _langBtn = toolkit::makeBarButton(this, QStringLiteral("langBtn"), QIcon(), QSize(36, 27));
    setActionContent({_langBtn});

    // The language list opens in a callout under the flag.
    _langCallout = new toolkit::Callout(this);
    _langCallout->setObjectName(QStringLiteral("langCallout"));
    _lang = makeList(_langCallout, _languages, new MenuInnerClass0(this));
    _lang->setObjectName(QStringLiteral("lang"));
    _lang->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* calloutLayout = new QVBoxLayout(_langCallout);
    calloutLayout->setContentsMargins(0, 0, 0, 0);
    calloutLayout->addWidget(_lang);
    connect(_langBtn, &QToolButton::clicked, this, [this] { _langCallout->open(_langBtn, false); });
    connect(_lang, &QListView::clicked, this, &Menu::changeLocale);

    _login = makeList(this, _ac, new MenuInnerClass1(this));
    _login->setObjectName(QStringLiteral("login"));
    connect(_login, &QListView::clicked, this, &Menu::handleChange);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_login);

    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    background.setColor(QPalette::Base, Qt::white);
    setPalette(background);
}

void Menu::init() {
    // A stored choice goes first; anything but a five-character text is no choice at all.
    const QString stored = js::string(Trelvan::SO().get(LOCALE_KEY));
    if (stored.size() == 5 && stored != _locales.first()) _locales.prepend(stored);
    toolkit::TextBundle::instance().setLocaleChain(_locales);
    fillLanguages();
    localize();
}

void Menu::fillLanguages() {
    const struct {
        const QIcon& flag;
        const char* locale;
        const char* name;
    } languages[] = {
        {EN_US_ICON, "en_US", "English"}, {RU_RU_ICON, "ru_RU", "Русский"}, {DE_DE_ICON, "de_DE", "Deutsch"}};
    _languages->clear();
    for (const auto& language : languages) {
        auto* item = new QStandardItem(language.flag, QString::fromUtf8(language.name));
        item->setData(QString::fromLatin1(language.locale), LOCALE_ROLE);
        item->setEditable(false);
        _languages->appendRow(item);
    }
    // The list measures itself by its typical row, the second one, and shows all three rows.
    const QSize row = _lang->sizeHintForIndex(_languages->index(1, 0));
    _lang->setFixedSize(std::max(row.width(), 160), row.height() * _languages->rowCount());
}

void Menu::localize() {
    setTitle(localized(QStringLiteral("menu.title")));
    setLangIcon();

    const auto entry = [](const EntryRow& row) {
        auto* item = new QStandardItem(art::icon(QString::fromLatin1(row.icon)),
                                       localized(QString::fromLatin1(row.labelKey)));
        if (row.target == Target::DE)
            item->setData(Config::instance().siteName(), renderers::IconItemRenderer::MESSAGE_ROLE);
        else if (row.message)
            item->setData(QString::fromUtf8(row.message), renderers::IconItemRenderer::MESSAGE_ROLE);
        item->setData(int(row.target), TARGET_ROLE);
        item->setEditable(false);
        return item;
    };
    _ac->clear();
    for (const EntryRow& row : ENTRIES)
        _ac->appendRow(entry(row));
    if (toolkit::Device::instance().platformContains(QStringLiteral("IOS")))
        _ac->insertRow(0, entry(GAME_CENTER));
}

void Menu::setLangIcon() {
    const QStringList chain = toolkit::TextBundle::instance().localeChain();
    QIcon flag = RU_RU_ICON;
    if (!chain.isEmpty()) {
        for (int row = 0; row < _languages->rowCount(); ++row) {
            const QStandardItem* language = _languages->item(row);
            if (language->data(LOCALE_ROLE).toString() == chain.first()) {
                flag = language->icon();
                break;
            }
        }
    }
    _langBtn->setIcon(flag);
}

void Menu::changeLocale(const QModelIndex& index) {
    const QString locale = index.data(LOCALE_ROLE).toString();
    if (locale.isEmpty()) return;
    // Earlier choices stay behind the new one; the first locale with the text decides.
    _locales.prepend(locale);
    toolkit::TextBundle::instance().setLocaleChain(_locales);
    Trelvan::SO().set(LOCALE_KEY, boost::json::string(locale.toStdString()));
    Trelvan::flushStore();
    _langCallout->close(true);
    localize();
}

void Menu::handleChange(const QModelIndex& index) {
    const toolkit::ViewFactory factory = MenuEntries::factory(Target(index.data(TARGET_ROLE).toInt()));
    toolkit::Navigator* navigator = this->navigator();
    // An entry whose view the client does not have yet opens nothing.
    if (factory && navigator) navigator->pushView(factory);
}

void Menu::onActivate() {
    setLangIcon();
    const toolkit::Device& device = toolkit::Device::instance();
    if (device.platformContains(QStringLiteral("AND")) &&
        device.manufacturer().contains(QStringLiteral("samsung"), Qt::CaseInsensitive)) {
        _exitAnswer = connect(_confirmExit, &toolkit::Callout::closed, this,
                              [this](bool commit) { handleLeaveCallback(commit); });
        _backKey = connect(&toolkit::Device::instance(), &toolkit::Device::backKey, this, &Menu::handleKeyUp);
    }
}

void Menu::onDeactivate() {
    disconnect(_exitAnswer);
    disconnect(_backKey);
}

void Menu::handleKeyUp(bool*) {
    // The key goes on to its default handling: the menu only opens the question.
    _confirmExit->open(this, true);
}

void Menu::handleLeaveCallback(bool commit) {
    if (commit) ShellPlatform::exitApplication(0);
}

} // namespace views
