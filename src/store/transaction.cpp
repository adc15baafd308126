/*
 * Ties one engine transaction to the object's lifetime: the constructor begins it, nested when the
 * database is already inside one, commit() ends it, and destruction without a commit rolls it
 * back.
 */
#include "store/transaction.h"

#include "store/database.h"
#include "store/sqlerror.h"

namespace store {

Transaction::Transaction(Database& database) : m_db(database)
{
    if (!m_db.isOpen())
        throw SqlError(errorclass::Database, QStringLiteral("No database is open"));
    m_nested = m_db.inTransaction();
    m_db.engine().begin(m_nested);
    m_open = true;
}

Transaction::~Transaction()
{
    if (!m_open || !m_db.isOpen())
        return;
    m_db.engine().rollbackQuietly(m_nested);
}

void Transaction::commit()
{
    if (!m_open)
        throw SqlError(errorclass::Database, QStringLiteral("The transaction has already ended"));
    // m_open is cleared only after the engine commit returns, so a commit that throws still leaves
    // the destructor to roll back.
    m_db.engine().commit(m_nested);
    m_open = false;
}

} // namespace store
