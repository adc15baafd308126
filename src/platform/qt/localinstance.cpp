/*
 * Keeps one running program per user home and archive: instanceName() derives a local socket name,
 * handOverToRunningInstance() passes a second start's arguments to the program already listening
 * there, and InstanceServer is that listener. A hand-over sends a copy-data message, waits for an
 * answer whose first four bytes read as little-endian 1, then sends a show request. The server
 * answers each copy-data message as it reads it and turns the messages into signals.
 */
#include "localinstance.h"

#include "platform/handover.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

namespace platform {

namespace ho = platform::handover;

namespace {
constexpr int ProbeTimeoutMs = 500;
}

QString instanceName(const QString& archiveOverride)
{
    QByteArray key = QDir::homePath().toUtf8();
    // With an override the key gets a newline and its absolute path, or the text as given when it
    // contains "://", so relative and absolute spellings of one archive give one name.
    if (!archiveOverride.isEmpty())
        key += '\n'
               + (archiveOverride.contains(QLatin1String("://")) ? archiveOverride.toUtf8()
                                                                  : QDir(archiveOverride).absolutePath().toUtf8());
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex();
    // The first 16 hex digits of the SHA-1 digest keep the name short and free of path characters.
    return QStringLiteral("corvandine-organizer-") + QString::fromLatin1(digest.left(16));
}

HandOver handOverToRunningInstance(const QString& name, const QStringList& arguments,
                                   int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return HandOver::NoInstance;

    if (!arguments.isEmpty()) {
        socket.write(ho::copyDataMessage(arguments));
        if (!socket.waitForBytesWritten(timeoutMs))
            return HandOver::Refused;
        QByteArray reply;
        // The answer may arrive in pieces; reading goes on until four bytes are in.
        while (reply.size() < 4) {
            if (!socket.waitForReadyRead(timeoutMs))
                return HandOver::Refused;
            reply += socket.readAll();
        }
        if (qFromLittleEndian<quint32>(reply.constData()) != 1)
            return HandOver::Refused;
    }
    socket.write(ho::showRequestMessage());
    // From here on waits are not checked: the result is Done.
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return HandOver::Done;
}

InstanceServer::InstanceServer(const QString& name, QObject* parent)
    : QObject(parent), m_name(name), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // Several connections can be pending for one signal.
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen()
{
    // A running program that refused our hand-over still answers on the name
    // and keeps it. Ask before listening: with access options set, listening
    // puts a new socket file in place of the old one, which would cut that
    // program off.
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(ProbeTimeoutMs)) {
        probe.disconnectFromServer();
        return false;
    }
    if (m_server->listen(m_name))
        return true;
    // What is left answers nobody: a killed program's socket file.
    QLocalServer::removeServer(m_name);
    return m_server->listen(m_name);
}

void InstanceServer::serve(QLocalSocket* socket)
{
    // One reader per connection, kept alive by the lambda, joins messages split across reads.
    auto reader = std::make_shared<ho::MessageReader>();
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] {
        reader->feed(socket->readAll());
        while (const auto message = reader->next()) {
            if (message->code == ho::CopyData) {
                // A wrong magic is answered with 0 and reported; later messages are still read.
                if (message->magic != ho::Magic) {
                    socket->write(ho::answer(0));
                    emit invalidRecord();
                    continue;
                }
                socket->write(ho::answer(1));
                socket->flush();
                emit argumentsReceived(ho::decodeArguments(message->buffer));
            } else if (message->code == ho::ShowRequest) {
                emit showRequested();
            }
        }
    });
}

} // namespace platform
