#include "platform/stderrcapture.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

StandardErrorCapture::StandardErrorCapture()
{
    std::fflush(stderr);
    // An unnamed file rather than a pipe: a library that writes more than a
    // pipe holds would block with nobody reading.
    char name[] = "/tmp/corvandine-stderr-XXXXXX";
    m_file = ::mkstemp(name);
    if (m_file < 0)
        return;
    ::unlink(name);
    m_saved = ::dup(STDERR_FILENO);
    if (m_saved < 0 || ::dup2(m_file, STDERR_FILENO) < 0) {
        if (m_saved >= 0)
            ::close(m_saved);
        ::close(m_file);
        m_saved = m_file = -1;
    }
}

StandardErrorCapture::~StandardErrorCapture()
{
    finish();
}

QStringList StandardErrorCapture::finish()
{
    if (m_file < 0)
        return {};
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    QByteArray written;
    if (::lseek(m_file, 0, SEEK_SET) == 0) {
        char buffer[4096];
        // Enough for any library's complaints about one file.
        for (ssize_t n;
             written.size() < (1 << 20) && (n = ::read(m_file, buffer, sizeof buffer)) > 0;)
            written.append(buffer, n);
    }
    ::close(m_file);
    m_saved = m_file = -1;
    QStringList lines;
    for (const QByteArray& line : written.split('\n')) {
        if (!line.trimmed().isEmpty())
            lines << QString::fromLocal8Bit(line.trimmed());
    }
    return lines;
}

} // namespace platform
