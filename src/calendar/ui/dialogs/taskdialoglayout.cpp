/*
 * Builds the task dialog's three panels (the title strip, the field grid and the button bar) and
 * stores every widget it makes in the TaskDialog members that taskdialog.cpp then reads and fills.
 * Signals are wired here to TaskDialog's slots: the description text and every option box re-run
 * updateOptions, and the hint, calendar, clear and bar buttons call their handlers. The dialog
 * mode decides which widgets exist. In New mode the Modify and Print buttons and the done label
 * stay null, and in Modify mode the two Insert buttons stay null, so code elsewhere must check
 * before using them.
 */
#include "shared/appstate.h"
#include "shared/ui/attachmentrow.h"
#include "shared/ui/dialogframe.h"
#include "taskdialog.h"
#include "timefield.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

// How the frame's widgets are laid out; what they do is in taskdialog.cpp.

namespace calendar::ui {

using shared::ui::dialogBarButton;
using shared::ui::dialogToolButton;
using shared::ui::fieldCaption;

QWidget* TaskDialog::buildTitle()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelTitolo"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 2, 2, 2);
    m_title = new QLabel(m_texts.titleBar, panel);
    m_title->setObjectName(QStringLiteral("LabelTitolo"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    // The label lets mouse presses through to the panel beneath it, so a press on the title text
    // acts like a press on the strip.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_title, 1);
    auto* hint = dialogToolButton(panel, QStringLiteral("SpeedButtonHint"), QStringLiteral("Hint"),
                                  QStringLiteral("Hint"));
    hint->setAutoRaise(true);
    connect(hint, &QToolButton::clicked, this, &TaskDialog::showHint);
    row->addWidget(hint);
    m_noteButton = dialogToolButton(panel, QStringLiteral("SpeedButtonNote"), QStringLiteral("+"),
                                    QStringLiteral("Area note grande/normale"));
    m_noteButton->setAutoRaise(true);
    row->addWidget(m_noteButton);
    return panel;
}

QWidget* TaskDialog::buildFields()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelCampi"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 8, 8, 8);
    // Only column 1 stretches, so the fields take the extra width while columns 2 to 4, which hold
    // the attachment and clear buttons, keep their size.
    grid->setColumnStretch(1, 1);
    int row = 0;

    m_description = new QLineEdit(panel);
    m_description->setObjectName(QStringLiteral("Edit_id"));
    m_description->setMaxLength(255);
    grid->addWidget(fieldCaption(QStringLiteral("Description"), panel), row, 0);
    // The field spans columns 1 to 4, the full width that the rows below share out among a field
    // and its buttons.
    grid->addWidget(m_description, row++, 1, 1, 4);
    connect(m_description, &QLineEdit::textChanged, this, &TaskDialog::updateOptions);

    m_note = new QPlainTextEdit(panel);
    m_note->setObjectName(QStringLiteral("Memo"));
    m_note->setTabChangesFocus(true);
    grid->addWidget(fieldCaption(QStringLiteral("Note"), panel), row, 0, Qt::AlignTop);
    grid->addWidget(m_note, row++, 1, 1, 4);
    // Row 1 is the note, because the description always fills row 0; if the row order changes,
    // this index must change too or the wrong row will grow.
    grid->setRowStretch(1, 1);

    auto* timeRow = new QHBoxLayout;
    m_from = new TimeField(locale(), panel);
    m_from->setObjectName(QStringLiteral("MaskEdit_Hour"));
    m_to = new TimeField(locale(), panel);
    m_to->setObjectName(QStringLiteral("MaskEdit_hour2"));
    timeRow->addWidget(m_from);
    timeRow->addWidget(new QLabel(QStringLiteral("To"), panel));
    timeRow->addWidget(m_to);
    auto* clearTimes = dialogToolButton(panel, QStringLiteral("SpeedButton4"),
                                        QStringLiteral("Clear"), QStringLiteral("Clear the times"));
    // Both times are blanked together and focus goes back to the description, so typing can carry
    // on without a further click.
    connect(clearTimes, &QToolButton::clicked, this, [this] {
        m_from->clearTime();
        m_to->clearTime();
        m_description->setFocus();
    });
    timeRow->addWidget(clearTimes);
    timeRow->addStretch(1);
    grid->addWidget(fieldCaption(QStringLiteral("From"), panel), row, 0);
    grid->addLayout(timeRow, row++, 1, 1, 4);

    auto* dateRow = new QHBoxLayout;
    m_dateLabel = new QLabel(panel);
    QFont bold = m_dateLabel->font();
    bold.setBold(true);
    m_dateLabel->setFont(bold);
    m_dateLabel->setCursor(Qt::PointingHandCursor);
    m_dateLabel->setToolTip(QStringLiteral("Show calendar"));
    // The label gets no click signal of its own, so its events are routed through
    // TaskDialog::eventFilter, which is where a click on the date opens the chooser.
    m_dateLabel->installEventFilter(this);
    dateRow->addWidget(m_dateLabel);
    auto* showCalendar = dialogToolButton(panel, QStringLiteral("SpeedButtonShowCalendar"),
                                          QStringLiteral("..."), QStringLiteral("Show calendar"));
    connect(showCalendar, &QToolButton::clicked, this, &TaskDialog::chooseDate);
    dateRow->addWidget(showCalendar);
    dateRow->addStretch(1);
    grid->addWidget(fieldCaption(m_texts.dateCaption, panel), row, 0);
    grid->addLayout(dateRow, row++, 1, 1, 4);

    m_search = new QLineEdit(panel);
    m_search->setObjectName(QStringLiteral("Edit_Ricerca"));
    m_search->setMaxLength(50);
    m_search->setToolTip(QStringLiteral("Link to a contact, company or group"));
    m_search->setPlaceholderText(m_search->toolTip());
    auto* clearSearch = dialogToolButton(panel, QStringLiteral("SpeedButtonClearRicerca"),
                                         QStringLiteral("Clear"), QStringLiteral("Clear"));
    shared::ui::connectClearButton(m_search, clearSearch);
    grid->addWidget(fieldCaption(QStringLiteral("Search key"), panel), row, 0);
    // The search field spans columns 1 to 3, leaving column 4 for its clear button, in line with
    // the attachment row's last button.
    grid->addWidget(m_search, row, 1, 1, 3);
    grid->addWidget(clearSearch, row++, 4);

    m_attachment = new QLineEdit(panel);
    m_attachment->setObjectName(QStringLiteral("Edit_Allegato"));
    m_attachment->setMaxLength(255);
    m_attachment->setPlaceholderText(QStringLiteral("Attach a file, folder, e-mail or website"));
    m_attachment->setToolTip(m_attachment->placeholderText());
    const shared::ui::AttachmentRow::Buttons attach{
        dialogToolButton(panel, QStringLiteral("SpeedButtonAllegaFile"), QStringLiteral("File"),
                         QStringLiteral("Attach file")),
        dialogToolButton(panel, QStringLiteral("SpeedButtonAllegaCartella"),
                         QStringLiteral("Folder"), QStringLiteral("Attach folder")),
        dialogToolButton(panel, QStringLiteral("SpeedButtonClearAllegato"), QStringLiteral("Clear"),
                         QStringLiteral("Clear"))};
    // The row receives the field and all three buttons but does not place them; the grid calls
    // below put the buttons in columns 2, 3 and 4.
    m_attachmentRow =
        new shared::ui::AttachmentRow(m_attachment, attach, m_deps.services.prompter, m_deps.state);
    grid->addWidget(fieldCaption(QStringLiteral("Attach"), panel), row, 0);
    grid->addWidget(m_attachment, row, 1);
    grid->addWidget(attach.file, row, 2);
    grid->addWidget(attach.folder, row, 3);
    grid->addWidget(attach.clear, row++, 4);

    auto* optionsBox = new QGroupBox(QStringLiteral("Options"), panel);
    optionsBox->setObjectName(QStringLiteral("GroupBoxOpzioni"));
    auto* options = new QGridLayout(optionsBox);
    int optionRow = 0;
    // The kind's boxes are added first and advance optionRow past their rows, so the frame's
    // options start below them. For example, if a kind adds one row, optionRow becomes 1: Remember
    // goes at (1,0) and Suspend at (1,1), then Expiration at (2,0) with the expiry date at (2,1).
    addKindOptions(options, optionRow);
    // Remember and Suspend share one row, so only the second call advances optionRow.
    m_remember = addOption(options, optionRow, 0, "CheckBox_Anticipo", rememberCaption(5));
    m_suspend = addOption(options, optionRow++, 1, "CheckBox_Sospeso", QStringLiteral("Suspend"));
    m_expiration =
        addOption(options, optionRow, 0, "CheckBox_scadenza", QStringLiteral("Expiration"));
    m_expiry = new QDateEdit(optionsBox);
    m_expiry->setObjectName(QStringLiteral("DateTimePicker_scadenza"));
    m_expiry->setLocale(locale());
    // The expiry date uses the same locale as the dialog and its long date format, so it reads
    // like the rest of the task's dates.
    m_expiry->setDisplayFormat(locale().dateFormat(QLocale::LongFormat));
    m_expiry->setCalendarPopup(true);
    options->addWidget(m_expiry, optionRow++, 1);
    grid->addWidget(optionsBox, row++, 0, 1, 5);

    // The done label exists only when modifying a stored task; in New mode m_done stays null.
    if (m_mode == DialogMode::Modify) {
        m_done = new QLabel(panel);
        m_done->setObjectName(QStringLiteral("Label_Fatto"));
        grid->addWidget(m_done, row++, 0, 1, 5);
    }
    return panel;
}

// Places a box on the options group box, which is the grid's parent widget, and ties its toggling
// to updateOptions, so ticking any option re-runs the enabling. It does not advance the row; the
// caller chooses when to move on.
QCheckBox* TaskDialog::addOption(QGridLayout* options, int row, int column, const char* name,
                                 const QString& text)
{
    auto* box = new QCheckBox(text, options->parentWidget());
    box->setObjectName(QString::fromLatin1(name));
    connect(box, &QCheckBox::toggled, this, &TaskDialog::updateOptions);
    options->addWidget(box, row, column);
    return box;
}

QWidget* TaskDialog::buildButtons()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelBottoni"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 6, 6, 6);
    // The mode picks the leading buttons: New gets Insert and Insert and close, and Modify gets
    // Modify and Print. Close follows in both modes, after a stretch that pushes it to the right
    // edge.
    if (m_mode == DialogMode::New) {
        m_insert = dialogBarButton(bar, QStringLiteral("SpeedButtonAdd"), QStringLiteral("Insert"));
        connect(m_insert, &QPushButton::clicked, this, &TaskDialog::insert);
        row->addWidget(m_insert);
        m_insertClose = dialogBarButton(bar, QStringLiteral("SpeedButtonAddClose"),
                                        QStringLiteral("Insert and close"));
        connect(m_insertClose, &QPushButton::clicked, this, &TaskDialog::insertAndClose);
        row->addWidget(m_insertClose);
    } else {
        m_modify = dialogBarButton(bar, QStringLiteral("SpeedButtonMod"), QStringLiteral("Modify"));
        connect(m_modify, &QPushButton::clicked, this, &TaskDialog::modify);
        row->addWidget(m_modify);
        m_print = dialogBarButton(bar, QStringLiteral("SpeedButtonPrintContact"),
                                  QStringLiteral("Print"));
        connect(m_print, &QPushButton::clicked, this, &TaskDialog::print);
        row->addWidget(m_print);
    }
    row->addStretch(1);
    m_close = dialogBarButton(bar, QStringLiteral("SpeedButton3"), QStringLiteral("Close"));
    // Close always rejects, even after saves, so the dialog's result does not show whether
    // anything was written; savedAny() and the taskSaved signal do.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(m_close);
    return bar;
}

} // namespace calendar::ui
