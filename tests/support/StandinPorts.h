#pragma once

#include <QtGlobal>
#include <functional>

namespace standin {

// A port for a stand-in to listen on, and whether the user asked for it or it is the program's
// default; 0 is any free port.
struct PortChoice {
    quint16 port = 0;
    bool asked = false;
};

// Listens through listen (given a port, 0 for any free one; true when listening) on the chosen
// port. A default port that is taken gives way to a free one, so that a second run or another
// program on the machine never stops the stand-ins; a port the user asked for does not, since the
// user points something at it. True when listening.
bool listenOn(const PortChoice& choice, const std::function<bool(quint16)>& listen);

} // namespace standin
