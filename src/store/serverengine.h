#pragma once

#include <QString>

namespace store {

class Engine;

// The server engine lives in a library of its own, loaded the first time a
// server archive is opened: the command line and the window then start
// without the server client and the network and security libraries behind it.
//
// The library exports one C function that opens a connection and returns the
// engine (the caller owns it), or throws SqlError.
using ServerEngineFactory = Engine* (*)(const QString& uri);
inline constexpr const char* ServerEngineEntryName = "corvandine_server_engine";
// The library's base name, looked up beside the executable; the environment
// variable CORVANDINE_SERVER_LIBRARY may name another file (tests, packagers).
inline constexpr const char* ServerEngineLibraryName = "corvandine_server";

} // namespace store
