// The chat: lines from the server go to the chat list, the seats' speech bubbles and the count on
// the chat button; the player writes in the chat input or taps the kuku button.
#include "app/TrelEvent.h"
#include "app/Trelvan.h"
#include "app/Util.h"
#include "renderers/MultiLine.h"
#include "table/Bubble.h"
#include "table/Deck.h"
#include "toolkit/Js.h"
#include "toolkit/Sounds.h"
#include "toolkit/TextClip.h"
#include "views/game/Main.h"
#include "views/game/TableLists.h"

#include <QLineEdit>
#include <QListView>
#include <QToolButton>

namespace json = boost::json;

namespace views {

void Main::handleChat(const json::value& chat) {
    const json::value& str = js::get(chat, "str");
    if (!js::truthy(str)) return;
    if (js::toQString(js::get(chat, "type")) == TYPE_CARD) return; // card lines leave no trace
    const QString text = toolkit::clip(js::toQString(str));
    if (text.contains(KUKU_TEXT)) toolkit::Sounds::instance().play(KUKU);

    const std::int32_t p = js::toInt32(js::get(chat, "pos"));
    if (p >= 0 && p <= 2) _deckComp->_bubble[std::size_t(p)]->setText(text);

    const json::value& name = js::get(chat, "name");
    const QString head =
        !name.is_null() && !js::toQString(name).isEmpty() ? "<" + js::toQString(name) + "> " : QString();
    const QString id = js::string(js::get(chat, "id"));
    const QString label = toolkit::clip(head + text);
    // The colour of the moment the line arrives stays with it.
    _buffer->append({id, label, renderers::MultiLine::colorOf(id, label).value_or(QColor())});
    _chatBtn->setText(QString::number(_buffer->length()));
}

void Main::scrollChat() {
    Util::scrollToBottom(_chatList);
}

void Main::handleEnter() {
    const QString line = _chatInput->text();
    if (line.isEmpty() || line.size() > MAX_CHAT) return; // kept in the input, nothing sent
    fetch(TrelEvent::CHAT, line);
    _chatInput->clear();
}

void Main::clearChat() {
    _buffer->clear();
    _chatBtn->setText(QString());
}

void Main::handleKuku() {
    fetch(TrelEvent::CHAT, KUKU_TEXT);
    if (!Trelvan::IS_TABLET) hideChat();
}

} // namespace views
