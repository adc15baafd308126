#pragma once

#include "contacts/contactimport.h"
#include "contacts/vcard.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace app::ui {

// The Options tab's box for the files other calendars and address books
// read: the tasks as iCalendar, the contacts as vCards, out and in. Its
// buttons only ask; the main window does the work and shows the report.
class InterchangeBox final : public QGroupBox
{
    Q_OBJECT
public:
    explicit InterchangeBox(QWidget* parent = nullptr);

signals:
    void calendarExportRequested(bool includeSuspended);
    void calendarImportRequested();
    void contactsExportRequested(contacts::VCardVersion version);
    void contactsImportRequested(contacts::ImportMode mode);

private:
    QCheckBox* m_includeSuspended = nullptr;
    QComboBox* m_version = nullptr;
    QComboBox* m_mode = nullptr;
};

} // namespace app::ui
