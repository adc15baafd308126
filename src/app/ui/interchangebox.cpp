/*
 * Builds the two-row group box for exchanging tasks as iCalendar and contacts as vCards, and turns
 * each button press into a signal that carries the options chosen beside it. A local helper makes
 * the four buttons. The grid puts tasks on row 0 and contacts on row 1. The check box and the two
 * combo boxes are members because the click handlers read them at the moment of the press.
 */
#include "interchangebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace app::ui {

InterchangeBox::InterchangeBox(QWidget* parent)
    : QGroupBox(QStringLiteral("Other calendars and address books"), parent)
{
    setObjectName(QStringLiteral("GroupBoxInterchange"));
    // Each button is parented to the box, which therefore owns it, and gets its object name,
    // caption and tooltip from Latin-1 literals.
    const auto button = [this](const char* name, const char* caption, const char* hint) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(hint));
        return b;
    };
    auto* exportCalendar = button("ButtonExportICalendar", "Export tasks...",
                                  "Write the tasks to an iCalendar file (.ics)");
    auto* importCalendar = button("ButtonImportICalendar", "Import tasks...",
                              "Add the events of an iCalendar file (.ics) as tasks");
    m_includeSuspended = new QCheckBox(QStringLiteral("With suspended"), this);
    m_includeSuspended->setObjectName(QStringLiteral("CheckBoxExportSuspended"));

    auto* exportContacts = button("ButtonExportVCard", "Export contacts...",
                                  "Write every contact to a vCard file (.vcf)");
    m_version = new QComboBox(this);
    m_version->setObjectName(QStringLiteral("ComboBoxVCardVersion"));
    // The item order matters: the export handler below reads index 1 as version 3.0 and any other
    // index as 4.0.
    m_version->addItems({QStringLiteral("vCard 4.0"), QStringLiteral("vCard 3.0")});
    m_version->setToolTip(QStringLiteral("3.0 for older phones"));

    auto* importContacts = button("ButtonImportVCard", "Import contacts...",
                              "Read the contacts of a vCard file (.vcf)");
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("ComboBoxVCardMode"));
    // The order must match contacts::ImportMode, because the import handler casts the current
    // index straight to that enum: index 0 becomes its first enumerator and index 3 its fourth.
    m_mode->addItems({QStringLiteral("Skip duplicates"), QStringLiteral("Update existing"),
                      QStringLiteral("Create new"), QStringLiteral("Data integration")});
    m_mode->setToolTip(QStringLiteral("What to do with a contact whose name is already in the "
                                      "address book, as in the Contacts tab's import"));

    auto* grid = new QGridLayout(this);
    // Tight, so that the boxes above keep their height in the default window.
    grid->setContentsMargins(8, 2, 8, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("Tasks (iCalendar)"), this), 0, 0);
    grid->addWidget(exportCalendar, 0, 1);
    grid->addWidget(m_includeSuspended, 0, 2);
    grid->addWidget(importCalendar, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Contacts (vCard)"), this), 1, 0);
    grid->addWidget(exportContacts, 1, 1);
    grid->addWidget(m_version, 1, 2);
    grid->addWidget(importContacts, 1, 3);
    grid->addWidget(m_mode, 1, 4);

    // The check box is read on each click, so a tick made at any time before pressing counts.
    connect(exportCalendar, &QPushButton::clicked, this,
            [this] { emit calendarExportRequested(m_includeSuspended->isChecked()); });
    connect(importCalendar, &QPushButton::clicked, this,
            &InterchangeBox::calendarImportRequested);
    connect(exportContacts, &QPushButton::clicked, this, [this] {
        // With the first item selected, currentIndex is 0 and the signal carries V40.
        emit contactsExportRequested(m_version->currentIndex() == 1 ? contacts::VCardVersion::V30
                                                                     : contacts::VCardVersion::V40);
    });
    connect(importContacts, &QPushButton::clicked, this, [this] {
        emit contactsImportRequested(contacts::ImportMode(m_mode->currentIndex()));
    });
}

} // namespace app::ui
