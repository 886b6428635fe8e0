#pragma once

#include <QString>
#include <QtGlobal>

namespace toolkit {

// The parts of the client whose libraries are large and not needed to start (the web engine, the
// sound player) are modules of their own, loaded when first used: linked into the client, their
// libraries would load, with their set-up, at every start-up.
//
// The entry point entry of the module at path, which is loaded on the first call and kept for the
// run; null when the module cannot be loaded, which is said on the log.
QFunctionPointer moduleEntry(const QString& path, const char* entry);

} // namespace toolkit
