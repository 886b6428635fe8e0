// The entry point of the client module (see ClientModule.h).
#include "app/ClientModule.h"

#include "app/Trelvan.h"

extern "C" Q_DECL_EXPORT QObject* trelvanStart(QWidget* window) {
    auto* client = new Trelvan(window);
    client->init();
    return client;
}
