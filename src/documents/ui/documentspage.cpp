/*
 * Builds a tab widget with one tab per document producer: tasks over a date range, one task
 * section, a week, the contacts and the to-do list. Each builder creates its option boxes, keeps
 * them in members and connects a produce button. That button's handler reads the boxes, asks
 * `m_sources` for what the other tabs show at that moment, calls the producer and passes the
 * result to save. save proposes a path on the desktop, lets the user choose a file and type,
 * writes the bytes in one piece and tells the user when writing fails. Hint buttons are found
 * again later by their object name.
 */
#include "documentspage.h"

#include "platform/prompter.h"
#include "platform/savefilechoice.h"
#include "shared/savefile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace documents::ui {
namespace {

// Used both as the save dialog's title and as every produce button's caption.
const QString ProduceTitle = QStringLiteral("Produce document");

QCheckBox* box(QGroupBox* group, const QString& caption, const QString& hint = {},
               bool checked = false)
{
    // The box is parented to the group at once, so Qt deletes it with the page. An empty hint
    // shows no tooltip.
    auto* check = new QCheckBox(caption, group);
    check->setToolTip(hint);
    check->setChecked(checked);
    return check;
}

// The boxes of a frame, five to a row.
void layOut(QGroupBox* frame, const std::vector<QCheckBox*>& boxes)
{
    // Row and column come from the index: the eighth box (index 7) lands in row 1, column 2.
    auto* grid = new QGridLayout(frame);
    for (size_t i = 0; i < boxes.size(); ++i)
        grid->addWidget(boxes[i], int(i) / 5, int(i) % 5);
}

} // namespace

DocumentsPage::DocumentsPage(store::Database& database, platform::Prompter& prompter,
                             DocumentSources sources, QWidget* parent)
    : QTabWidget(parent), m_database(database), m_prompter(prompter), m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("PageControlDocuments"));
    // Each builder fills its member pointers before any produce handler can run. The tab order is
    // the order of these calls.
    addTab(buildTasks(), QStringLiteral("Tasks"));
    addTab(buildSections(), QStringLiteral("O Y M W"));
    addTab(buildWeek(), QStringLiteral("Week"));
    addTab(buildContacts(), QStringLiteral("Contacts"));
    addTab(buildToDo(), QStringLiteral("To Do"));
}

void DocumentsPage::setHintsVisible(bool visible)
{
    // Finds the buttons by the object name that hintButton gives them; a hint button named
    // otherwise would not follow this option.
    for (QToolButton* hint : findChildren<QToolButton*>(QStringLiteral("SpeedButtonHintDocument")))
        hint->setVisible(visible);
}

bool DocumentsPage::save(const ProducedDocument& document)
{
    // The proposal is the desktop folder plus the cleaned file name with ".rtf". The user can
    // still choose another folder, name or type.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const std::optional<platform::SaveChoice> file = platform::chooseSaveFile(
        m_prompter, {.title = ProduceTitle,
                     .proposedPath = QDir(desktop).filePath(fileNameOf(document.fileName) +
                                                            QStringLiteral(".rtf")),
                     .filters = DocumentFilters});
    // A cancelled dialog writes nothing and returns false without a message.
    if (!file)
        return false;
    const QString& path = file->path;
    // The page's own font family and size go into the document. pointSize is -1 for a font set in
    // pixels, so the size is held at 1 or more.
    const QFont font = this->font();
    // formatFor picks the output form from the chosen filter and path. writeWholeFile returns an
    // empty text on success and the reason otherwise.
    const QString failure =
        shared::writeWholeFile(path, documentBytes(document.lines, formatFor(file->filter, path),
                                           font.family(), qMax(1, font.pointSize())));
    if (failure.isEmpty())
        return true;
    // The reason follows on a new line ("\r") after the path, which is shown with native
    // separators.
    m_prompter.tell(QStringLiteral("I could not write the file \"") +
                        QDir::toNativeSeparators(path) + QStringLiteral("\":\r") + failure,
                    platform::Prompter::Kind::Warning);
    return false;
}

namespace {

QPushButton* produceButton(QWidget* parent)
{
    // Every produce button shares this object name, caption and tooltip; each builder connects its
    // own handler.
    auto* button = new QPushButton(ProduceTitle, parent);
    button->setObjectName(QStringLiteral("SpeedButtonProduce"));
    button->setToolTip(QStringLiteral("Generate the document and asks where to save"));
    return button;
}

QToolButton* hintButton(QWidget* parent, platform::Prompter& prompter, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("?"));
    button->setObjectName(QStringLiteral("SpeedButtonHintDocument"));
    // The prompter is captured by reference, so it must outlive the button. The text is captured
    // by copy. The connection uses the parent as its context, so it ends with that parent.
    QObject::connect(button, &QToolButton::clicked, parent, [&prompter, text] {
        prompter.tell(text, platform::Prompter::Kind::Information);
    });
    return button;
}

QWidget* page(QWidget* parent, QWidget* content, QPushButton* produce, QToolButton* hint = nullptr)
{
    // Reparents the content and the produce button into a new widget. The content goes on top,
    // then a row with the hint at the left, a stretch, and the button at the right. A final
    // stretch keeps everything at the top.
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    content->setParent(widget);
    layout->addWidget(content);
    auto* buttons = new QHBoxLayout;
    if (hint)
        buttons->addWidget(hint);
    buttons->addStretch();
    produce->setParent(widget);
    buttons->addWidget(produce);
    layout->addLayout(buttons);
    layout->addStretch();
    return widget;
}

} // namespace

QWidget* DocumentsPage::buildTasks()
{
    auto* content = new QWidget(this);
    auto* grid = new QGridLayout(content);
    // Both dates start at the day m_sources.today gives when the tab is built, not when it is
    // shown.
    m_from = new QDateEdit(m_sources.today(), content);
    m_to = new QDateEdit(m_sources.today(), content);
    m_from->setCalendarPopup(true);
    m_to->setCalendarPopup(true);
    m_from->setObjectName(QStringLiteral("DateTimePickerDocFrom"));
    m_to->setObjectName(QStringLiteral("DateTimePickerDocTo"));
    grid->addWidget(new QLabel(QStringLiteral("Produce plan from this date..."), content), 0, 0);
    grid->addWidget(m_from, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("... to this date"), content), 1, 0);
    grid->addWidget(m_to, 1, 1);
    auto* include = new QGroupBox(QStringLiteral("  Include  "), content);
    m_free =
        box(include, QStringLiteral("Free"), QStringLiteral("Include free days in the document"));
    m_taskNotes =
        box(include, QStringLiteral("Note"), QStringLiteral("Include note in the document"));
    m_taskSuspended = box(include, QStringLiteral("Suspend"),
                          QStringLiteral("Include suspended tasks in the document"));
    m_taskChecked = box(include, QStringLiteral("Checked"),
                        QStringLiteral("Include checked tasks in the document"));
    const QString kinds[] = {QStringLiteral("O"), QStringLiteral("Y"), QStringLiteral("M"),
                             QStringLiteral("W")};
    // The kind boxes start ticked and take the section names as tooltips. SectionDocumentNames
    // must keep the "OYMW" order for those tooltips to match.
    for (int i = 0; i < 4; ++i)
        m_kinds[i] = box(include, kinds[i], SectionDocumentNames.at(i), true);
    // With five boxes to a row, the first row holds Free, Note, Suspend, Checked and O, and the
    // second holds Y, M and W.
    layOut(include, {m_free, m_taskNotes, m_taskSuspended, m_taskChecked, m_kinds[0], m_kinds[1],
                     m_kinds[2], m_kinds[3]});
    grid->addWidget(include, 2, 0, 1, 2);

    auto* produce = produceButton(this);
    connect(produce, &QPushButton::clicked, this, [this] {
        TasksDocumentOptions options;
        options.from = m_from->date();
        options.to = m_to->date();
        options.freeDays = m_free->isChecked();
        options.notes = m_taskNotes->isChecked();
        options.suspended = m_taskSuspended->isChecked();
        options.checked = m_taskChecked->isChecked();
        // The default "OYMW" is cleared and rebuilt from the captions of the ticked kind boxes, so
        // those captions are the letters tasksDocument matches against each task's kind. With none
        // ticked, the document holds the title and, with Free, the day headings.
        options.kinds.clear();
        for (QCheckBox* kind : m_kinds)
            if (kind->isChecked())
                options.kinds += kind->text();
        // save tells the user about a failed write itself and stays silent on cancel, so nothing
        // follows it here.
        save(tasksDocument(m_database, options, m_sources.patterns()));
    });
    return page(this, content, produce);
}

QWidget* DocumentsPage::buildSections()
{
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    m_section = new QComboBox(content);
    m_section->setObjectName(QStringLiteral("ComboBoxSection"));
    // The items follow SectionDocumentNames, so the combo's index is the kind's position in
    // "OYMW".
    m_section->addItems(SectionDocumentNames);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Section"), content));
    row->addWidget(m_section, 1);
    layout->addLayout(row);
    auto* include = new QGroupBox(QStringLiteral("  Includi  "), content);
    m_sectionChecked = box(include, QStringLiteral("Checked"));
    m_sectionNotes = box(include, QStringLiteral("Note"));
    m_sectionSuspended = box(include, QStringLiteral("Suspend"));
    layOut(include, {m_sectionChecked, m_sectionNotes, m_sectionSuspended});
    layout->addWidget(include);

    auto* produce = produceButton(this);
    connect(produce, &QPushButton::clicked, this, [this] {
        // No current item (-1) is clamped to the first, one-shot section.
        const QChar kind = QStringLiteral("OYMW").at(qMax(0, m_section->currentIndex()));
        SectionDocumentOptions options;
        options.checked = m_sectionChecked->isChecked();
        options.notes = m_sectionNotes->isChecked();
        options.suspended = m_sectionSuspended->isChecked();
        // sectionRows runs the section's list again at the click, so the document follows what the
        // section shows then.
        save(sectionDocument(m_sources.sectionRows(kind), kind, options, m_sources.patterns()));
    });
    return page(this, content, produce,
                hintButton(this, m_prompter,
                           QStringLiteral("The document will list the tasks that are visible at "
                                          "this time in the section chosen.")));
}

QWidget* DocumentsPage::buildWeek()
{
    auto* include = new QGroupBox(QStringLiteral("  Include  "), this);
    const QString names[] = {QStringLiteral("Mon"), QStringLiteral("Teu"), QStringLiteral("Wed"),
                             QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                             QStringLiteral("Sun")};
    std::vector<QCheckBox*> boxes;
    for (int d = 0; d < 7; ++d)
        boxes.push_back(m_days[d] = box(include, names[d], {}, d < 6));
    // The Note box is the eighth, so it opens the second row.
    boxes.push_back(m_weekNotes = box(include, QStringLiteral("Note")));
    layOut(include, boxes);

    auto* produce = produceButton(this);
    connect(produce, &QPushButton::clicked, this, [this] {
        std::array<bool, 7> days{};
        for (int d = 0; d < 7; ++d)
            days[size_t(d)] = m_days[d]->isChecked();
        // An unset showSuspended function counts as false, which leaves suspended tasks out. The
        // week is the one that holds the Today view's day at the moment of the click.
        save(weekDocument(m_database, m_sources.shownDay(), days, m_weekNotes->isChecked(),
                          m_sources.showSuspended && m_sources.showSuspended(),
                          m_sources.patterns().locale));
    });
    return page(this, include, produce,
                hintButton(this, m_prompter,
                           QStringLiteral("The document will list only the tasks in the the week "
                                          "that contains the selected day in the today section.")));
}

QWidget* DocumentsPage::buildContacts()
{
    auto* include = new QGroupBox(QStringLiteral("  Include  "), this);
    const QString names[] = {QStringLiteral("Company"), QStringLiteral("Phone"),
                             QStringLiteral("Mobile"),  QStringLiteral("E-mail"),
                             QStringLiteral("Fax"),     QStringLiteral("Address"),
                             QStringLiteral("Group"),   QStringLiteral("Note"),
                             QStringLiteral("Skype"),   QStringLiteral("Web")};
    std::vector<QCheckBox*> boxes;
    for (int i = 0; i < 10; ++i)
        boxes.push_back(m_contactFields[i] = box(include, names[i]));
    layOut(include, boxes);

    auto* produce = produceButton(this);
    connect(produce, &QPushButton::clicked, this, [this] {
        ContactFields fields;
        // The labels above and these pointers must stay in the same order, index by index, so that
        // each box sets its own field.
        bool* order[] = {&fields.company, &fields.phone,   &fields.mobile, &fields.email,
                         &fields.fax,     &fields.address, &fields.group,  &fields.note,
                         &fields.skype,   &fields.web};
        for (int i = 0; i < 10; ++i)
            *order[i] = m_contactFields[i]->isChecked();
        save(contactsDocument(m_sources.contactRows(), m_sources.contactGroup(), fields,
                              m_sources.today(), m_sources.patterns().locale));
        // The list goes back to its first row after every attempt, whether saved, cancelled or
        // failed, and only when the function is set.
        if (m_sources.contactsToFirstRow)
            m_sources.contactsToFirstRow();
    });
    return page(this, include, produce,
                hintButton(this, m_prompter,
                           QStringLiteral("The document will list the contact that are visible "
                                          "at this time in the contacts tab.")));
}

QWidget* DocumentsPage::buildToDo()
{
    auto* content = new QWidget(this);
    // Two frames side by side: what each entry indicates, and which entries are included.
    auto* layout = new QHBoxLayout(content);
    auto* indicates = new QGroupBox(QStringLiteral("  Indicates  "), content);
    m_priority = box(indicates, QStringLiteral("Priority"));
    m_percentage = box(indicates, QStringLiteral("Percentage"));
    layOut(indicates, {m_priority, m_percentage});
    auto* include = new QGroupBox(QStringLiteral("  Include  "), content);
    m_toDoChecked = box(include, QStringLiteral("Checked"));
    m_toDoNotes = box(include, QStringLiteral("Note"));
    layOut(include, {m_toDoChecked, m_toDoNotes});
    layout->addWidget(indicates);
    layout->addWidget(include);

    auto* produce = produceButton(this);
    connect(produce, &QPushButton::clicked, this, [this] {
        ToDoDocumentOptions options;
        options.priority = m_priority->isChecked();
        options.percentage = m_percentage->isChecked();
        options.checked = m_toDoChecked->isChecked();
        options.notes = m_toDoNotes->isChecked();
        save(toDoDocument(m_sources.toDoRows(), options, m_sources.today(),
                          m_sources.patterns().locale));
        // As with the contacts, the to-do list returns to its first row after every attempt when
        // the function is set.
        if (m_sources.toDoToFirstRow)
            m_sources.toDoToFirstRow();
    });
    return page(this, content, produce,
                hintButton(this, m_prompter,
                           QStringLiteral("The document will list the tasks that are visible at "
                                          "this time in the list.")));
}

} // namespace documents::ui
