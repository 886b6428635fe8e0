#include "app/Texts.h"

#include "app/Util.h"
#include "toolkit/TextBundle.h"
#include "toolkit/View.h"

#include <QFile>
#include <QHash>

namespace {

const QString BUNDLE = QStringLiteral("resources");
const QString RU = QStringLiteral("ru_RU");
const QString EN = QStringLiteral("en_US");
const QString DE = QStringLiteral("de_DE");

struct TextRow {
    const char* key;
    const char* ru;
    const char* en;
    const char* de;
};

// Every key with its Russian, English and German text, in key order. A final blank belongs to the
// text: the views put a value or a name right after it. The help page ("help.html") is a resource
// of its own per language and is added by registerTexts().
// clang-format off
constexpr TextRow TEXTS[] = {
    {"cards.game_long", "обычные", "normal", "Normal"},
    {"cards.game_short", "обыч.", "nrm.", "Nrm."},
    {"cards.misere_long", "мизера", "misere", "Misere"},
    {"cards.misere_short", "миз.", "mis.", "Mis."},
    {"cards.pass_long", "Распасы", "passed", "Gepasst"},
    {"cards.pass_short", "расп.", "Pas.", "Gep."},
    {"cards.show", "Показать:", "Show:", "Anzeigen:"},
    {"comments.bad_long", "плохие", "bad", "schlecht"},
    {"comments.bad_short", "плх.", "bad", "sch."},
    {"comments.good_long", "Хорошие", "Good", "Gut"},
    {"comments.good_short", "Хор.", "Good", "Gut"},
    {"comments.without_long", "без оценок", "unrated", "ohne"},
    {"comments.without_short", "без оц.", "unr.", "ohne"},
    {"help.title", "Помощь", "Help", "Hilfe"},
    {"login.city", "Город:", "City:", "Stadt:"},
    {"login.desc", "Ваши данные -", "Your data -", "Ihre Daten -"},
    {"login.enter", "Вход ", "Enter", "Einloggen "},
    {"login.female", "женский", "female", "Weiblich"},
    {"login.first", "Имя:", "First name:", "Vorname:"},
    {"login.gender", "Пол:", "Gender:", "Geschlecht:"},
    {"login.male", "мужской", "male", "Männlich"},
    {"login.password", "Пароль:", "Password:", "Passwort:"},
    {"login.play", "Играть", "Play", "Spielen"},
    {"login.register", "Регистрация", "Register", "Registrieren"},
    {"login.username", "Имя пользователя:", "User name:", "Benutzername:"},
    {"main.connecting", "Соединение", "Connecting", "Verbindung"},
    {"main.game", "Игра", "Game", "Spiel"},
    {"main.leave", "Покинуть игровой стол?", "Leave the game?", "Spiel verlassen?"},
    {"main.lobby", "Лобби", "Lobby", "Lobby"},
    {"main.misere", "Заказать мизер?", "Bid misere?", "Miser bieten?"},
    {"main.misere2", "Заказать мизер без прикупа?", "Bid misere without talon?", "Miser ohne Kartenaufnahme bieten?"},
    {"main.no", "Нет", "No", "Nein"},
    {"main.yes", "Да", "Yes", "Ja"},
    {"matches.completed", "Завершенные", "Completed", "Zu Ende gespielt"},
    {"matches.interrupted", "Прерванные", "Interrupted", "Unterbrochen"},
    {"matches.quit", "Побеги", "Quit", "Verlassen"},
    {"matches.win", "Победы", "Won", "Gewonnen"},
    {"menu.daily", "Мизер дня", "Daily misere", "Miser des Tages"},
    {"menu.play", "Играть через ", "Play via", "Spielen über"},
    {"menu.quit", "Закончить игру?", "Really quit?", "Spiel beenden?"},
    {"menu.settings", "Настройки", "Settings", "Einstellungen"},
    {"menu.title", "Trelvan", "Trelvan", "Trelvan"},
    {"menu.weekly", "Недельный рейтинг", "Weekly rating", "Top der Woche"},
    {"money.leader", "Лидер недели", "Leader of the week", "Wochenbester"},
    {"money.loss", "Проигрыш", "Loss", "Verlust"},
    {"money.win", "Выигрыш", "Win", "Gewinn"},
    {"navbar.all", "Все", "All", "Alle"},
    {"navbar.full_long", "Полные", "Full", "Besetzt"},
    {"navbar.full_short", "Плн.", "Full", "Bes."},
    {"navbar.tables", "Игр. столы:", "Tables:", "Spieltische:"},
    {"navbar.vacant_long", "Свободные", "Vacant", "Frei"},
    {"navbar.vacant_short", "Свб.", "Vac.", "Fr."},
    {"profile.cards", "Журнал игр", "Protocols", "Protokoll"},
    {"profile.catch", "Ловля мизеров ", "Catching", "Fangen"},
    {"profile.comments", "Отзывы", "Comments", "Kommentare"},
    {"profile.game", "Игры", "Normal", "Normal"},
    {"profile.loading", "Загрузка...", "Loading...", "Laden..."},
    {"profile.matches", "Партии", "Matches", "Spiele"},
    {"profile.misere", "Мизера", "Misere", "Miser"},
    {"profile.money", "Деньги ", "Money ", "Geld "},
    {"profile.pass", "Распасы ", "Passed ", "Gepasst "},
    {"profile.rep", "Общение", "Communication", "Kommunikation"},
    {"replay.discard", "Снос:", "Discarded:", "Gedrückt:"},
    {"replay.talon", "Прикуп:", "Talon:", "Aufgenommen:"},
    {"settings.rate", "Оценить приложение", "Rate the app", "App bewerten"},
    {"settings.talon", "Прикуп повыше", "Talon higher", "Kartenpaar höher"},
    {"settings.vibration", "Жужжание", "Vibration", "Vibration"},
};
// clang-format on

// The help pages keep the website's address as this placeholder, since the host is a setting.
const QString SITE_PLACEHOLDER = QStringLiteral("{{SITE}}");

QString helpPage(const QString& language) {
    QFile file(QStringLiteral(":/help/help_%1.html").arg(language));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    // The page is one line; a line break that an editor left at the end of the file is dropped.
    QString page = QString::fromUtf8(file.readAll()).trimmed();
    return page.replace(SITE_PLACEHOLDER, Util::MAIN_SITE().toHtmlEscaped());
}

} // namespace

void registerTexts() {
    QHash<QString, QString> ru, en, de;
    for (const TextRow& row : TEXTS) {
        const QString key = QString::fromUtf8(row.key);
        ru.insert(key, QString::fromUtf8(row.ru));
        en.insert(key, QString::fromUtf8(row.en));
        de.insert(key, QString::fromUtf8(row.de));
    }
    const QString helpKey = QStringLiteral("help.html");
    ru.insert(helpKey, helpPage(QStringLiteral("ru")));
    en.insert(helpKey, helpPage(QStringLiteral("en")));
    de.insert(helpKey, helpPage(QStringLiteral("de")));

    auto& bundle = toolkit::TextBundle::instance();
    bundle.addTable(RU, BUNDLE, std::move(ru));
    bundle.addTable(EN, BUNDLE, std::move(en));
    bundle.addTable(DE, BUNDLE, std::move(de));
    if (bundle.localeChain().isEmpty()) bundle.setLocaleChain(localeChainFor(QString()));
}

QStringList localeChainFor(const QString& first) {
    QStringList chain{RU, EN, DE};
    if (!first.isEmpty() && first != chain.first()) chain.prepend(first);
    return chain;
}

QString localized(const QString& key) {
    return toolkit::TextBundle::instance().getString(BUNDLE, key);
}

void bindLocalized(QObject* context, const QString& key, std::function<void(const QString&)> apply) {
    toolkit::TextBundle::instance().bind(context, BUNDLE, key, std::move(apply));
}

void bindTitle(toolkit::View* view, const QString& key) {
    bindLocalized(view, key, [view](const QString& title) { view->setTitle(title); });
}
