/*
 * Takes the chosen port, or any free one when an unasked nonzero port fails.
 */
#include "support/StandinPorts.h"

namespace standin {

bool listenOn(const PortChoice& choice, const std::function<bool(quint16)>& listen) {
    if (listen(choice.port)) return true;
    return choice.port != 0 && !choice.asked && listen(0);
}

} // namespace standin
