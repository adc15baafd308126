// The entry of the server engine's library.
#include "pgengine.h"
#include "serverengine.h"

extern "C" Q_DECL_EXPORT store::Engine* corvandine_server_engine(const QString& uri)
{
    return new store::PgEngine(uri);
}
