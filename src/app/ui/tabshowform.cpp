/*
 * A modal, frameless dialog for choosing which of the eight sections are visible. Each check box
 * starts from the section's visibility in the settings. Apply collects the ticks in the same
 * order, saves them to the database, tells the user they take effect at the next start and accepts
 * the dialog. Close rejects it without saving.
 */
#include "app/ui/tabshowform.h"

#include "platform/prompter.h"
#include "shared/ui/dialogframe.h"
#include "store/settings.h"
#include "store/tabvisibility.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app::ui {

namespace {

struct TabBox
{
    const char* objectName;
    const char* caption;
};

// Entry i is read as Section(i) in the constructor and saved as visible[i] in apply(), so this
// order alone ties each box to its section.
constexpr std::array<TabBox, 8> Boxes{{
    {"CheckBoxShot", "One Shot"},
    {"CheckBoxYear", "Yearly"},
    {"CheckBoxMonth", "Monthly"},
    {"CheckBoxWeek", "Weekly"},
    {"CheckBoxToday", "Today"},
    {"CheckBoxContacts", "Contacts"},
    {"CheckBoxNotes", "Note"},
    {"CheckBoxToDo", "To-Do"},
}};

// The layout's unscaled size, given to scaleDialog together with the stored scale percent.
const QSize Designed(300, 260);

} // namespace

TTabShowForm::TTabShowForm(store::Database& database, store::Settings& settings,
                           platform::Prompter& prompter, unsigned frameColour,
                           const QColor& titleColour, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_db(database), m_prompter(prompter)
{
    setObjectName(QStringLiteral("TTabShowForm"));
    setWindowTitle(QStringLiteral("Visible tabs"));
    setModal(true);
    const QColor frame = QColor::fromRgb(frameColour);

    const shared::ui::DialogParts parts = shared::ui::dressDialog(this, frame, titleColour);
    QWidget* body = parts.body;
    auto* grid = new QGridLayout(body);
    for (int i = 0; i < int(Boxes.size()); ++i) {
        auto* box = new QCheckBox(QLatin1String(Boxes[size_t(i)].caption), body);
        box->setObjectName(QLatin1String(Boxes[size_t(i)].objectName));
        box->setChecked(settings.tabVisible(store::Settings::Section(i)));
        // This gives two columns of four boxes. For example, i = 5 (Contacts) lands in row 1,
        // column 1.
        grid->addWidget(box, i % 4, i / 4);
        m_boxes[size_t(i)] = box;
    }

    // parts.buttons is a layout, so the new buttons take the widget that holds it as their parent.
    QWidget* buttons = parts.buttons->parentWidget();
    auto* hint = new QPushButton(QStringLiteral("?"), buttons);
    hint->setObjectName(QStringLiteral("SpeedButtonHint"));
    hint->setToolTip(QStringLiteral("Hint"));
    hint->setAutoDefault(false);
    auto* applyButton = new QPushButton(QStringLiteral("Apply"), buttons);
    applyButton->setObjectName(QStringLiteral("ButtonApply"));
    applyButton->setDefault(true); // Enter applies; Escape closes
    auto* close = new QPushButton(QStringLiteral("Close"), buttons);
    close->setObjectName(QStringLiteral("ButtonClose"));
    close->setAutoDefault(false);
    parts.buttons->addWidget(hint);
    parts.buttons->addStretch(1);
    parts.buttons->addWidget(applyButton);
    parts.buttons->addWidget(close);

    connect(applyButton, &QPushButton::clicked, this, &TTabShowForm::apply);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(hint, &QPushButton::clicked, this, [this] {
        m_prompter.tell(QStringLiteral("In this module you can choose which sections of the "
                                       "program are visible."),
                        platform::Prompter::Kind::Information);
    });

    shared::ui::scaleDialog(this, Designed, settings.scalePercent());
    shared::ui::placeOverParent(this);
}

void TTabShowForm::apply()
{
    // The ticks are read only here, so toggling boxes changes nothing until Apply.
    std::array<bool, 8> visible{};
    for (size_t i = 0; i < visible.size(); ++i)
        visible[i] = m_boxes[i]->isChecked();
    store::saveTabVisibility(m_db, visible);
    m_prompter.tell(
        QStringLiteral("The changes will take effect the next time you start the program."),
        platform::Prompter::Kind::Information);
    // Accepts only after the message, so the dialog ends with an accepted result, while Close ends
    // it as rejected.
    accept();
}

} // namespace app::ui
