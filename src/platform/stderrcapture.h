#pragma once

#include <QStringList>

namespace platform {

// Holds back what is written on the process's standard error while the
// object lives and hands it over as lines instead. Some C libraries print
// their warnings there and offer no hook to take them; the program reports
// them in its own words, once, where it reports the rest.
//
// Anything else the process writes there meanwhile, from any thread, is held
// back too, so the capture is kept around single library calls. When the
// error stream cannot be redirected, nothing is held back and lines() is empty.
class StandardErrorCapture final
{
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Ends the capture (standard error is as before) and returns the
    // non-empty lines written, in order. Later calls return nothing.
    QStringList finish();

private:
    int m_saved = -1; // the original error stream
    int m_file = -1;  // where it is written meanwhile
};

} // namespace platform
