// The window's tab per section: the pages in their fixed order, the list
// menu they share and where typing goes when a tab comes forward.
#include "app/ui/optionstab.h"
#include "app/window/listmenu.h"
#include "app/window/sectiontabbar.h"
#include "app/window/titlebar.h"
#include "calendar/ui/dialogs/taskdialogdeps.h"
#include "calendar/ui/lists/tasklisttab.h"
#include "calendar/ui/today/todayview.h"
#include "mainwindow.h"
#include "todo/ui/todotab.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app {

namespace {

// One section's tab: the object name its page widget gets and the caption its tab shows, looked up
// by the section's index.
struct SectionPage
{
    const char* objectName;
    const char* caption;
};

// A tab widget whose strip draws each tab in its section's colour.
class SectionTabWidget final : public QTabWidget
{
public:
    // The section bar is installed in the constructor, before any tab is added, because
    // QTabWidget::setTabBar must come before the first tab.
    explicit SectionTabWidget(QWidget* parent) : QTabWidget(parent), m_bar(new SectionTabBar(this))
    {
        setTabBar(m_bar);
    }
    SectionTabBar* sectionTabBar() const { return m_bar; }

private:
    // Created with this widget as parent, so Qt's parent ownership deletes it with the tab widget.
    SectionTabBar* m_bar;
};

// The nine sections in tab order: the page names other parts look them up by.
constexpr std::array<SectionPage, TMainForm::SectionCount> SectionPages{{
    {"TabSheetShot", "One Shot"},
    {"TabSheetYEAR", "Yearly"},
    {"TabSheetMonth", "Monthly"},
    {"TabSheetWEEK", "Weekly "},
    {"TabSheetTODAY", "Today"},
    {"TabSheetCONTACTS", "Contacts"},
    {"TabSheetNotes", "Notes"},
    {"TabSheetToDo", "To Do"},
    {"TabSheetSetup", "Options"},
}};

} // namespace

// Pages are added in section order, so a tab's index is its section number; the lists, menu and
// focus code all read the current index as a section. The list menu is built after the loop
// because it reads m_lists, m_today and m_toDo.
void TMainForm::buildPages()
{
    m_pages = new SectionTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControlMenu"));
    // The cast holds because m_pages was created as a SectionTabWidget two lines above.
    m_tabBar = static_cast<SectionTabWidget*>(m_pages)->sectionTabBar();
    for (int i = 0; i < SectionCount; ++i) {
        QWidget* page = nullptr;
        if (i == Setup) {
            m_options = new ui::OptionsTab(*m_settings, m_services, m_pages);
            page = m_options;
        } else if (i <= Week) {
            // Indexed by the section number: the tabs up to Week, in the table's order One Shot,
            // Yearly, Monthly, Weekly, get O, Y, M and W. For example, i = 2 gives the Monthly
            // list 'M'.
            static const char kinds[] = "OYMW";
            page = new QWidget(m_pages);
            auto* box = new QVBoxLayout(page);
            box->setContentsMargins(0, 0, 0, 0);
            m_lists[i] = new calendar::ui::TaskListTab(m_db, *m_settings, m_services, m_state,
                                                       QChar::fromLatin1(kinds[i]), page);
            box->addWidget(m_lists[i]);
        } else if (i == Today) {
            // The Today tab's page holds the daily view edge to edge.
            page = new QWidget(m_pages);
            auto* box = new QVBoxLayout(page);
            box->setContentsMargins(0, 0, 0, 0);
            m_today = new calendar::ui::TodayView(m_db, *m_settings, m_services, m_state, page);
            box->addWidget(m_today);
        } else if (i == Contacts) {
            page = buildContactsPage();
        } else if (i == Notes) {
            page = buildNotesPage();
        } else if (i == ToDo) {
            page = new QWidget(m_pages);
            auto* box = new QVBoxLayout(page);
            box->setContentsMargins(0, 0, 0, 0);
            m_toDo = new todo::ui::ToDoTab(m_db, *m_settings, m_services, m_state, page);
            box->addWidget(m_toDo);
        } else {
            // A section with no page of its own still gets an empty widget, so every index has a
            // tab and a named page.
            page = new QWidget(m_pages);
        }
        // The name is set on whichever page was built, so the name lookups in m_sectionPages work
        // for every section.
        page->setObjectName(QLatin1String(SectionPages[i].objectName));
        m_sectionPages[i] = page;
        m_pages->addTab(page, QLatin1String(SectionPages[i].caption));
    }
    // Set before currentChanged is connected, so choosing the first tab runs neither the menu
    // update nor the focus move.
    m_pages->setCurrentIndex(Today);
    m_content->layout()->addWidget(m_pages);
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        pageControlMenuChange();
        focusActiveSection();
    });
    buildSidePanel();
    connectOptions();
    connectToday();
    connectLists();
    connectTaskDialogs();
    connectToDo();
    connectDocuments();
    connectAstro();
    buildListMenu();
    connectContacts();
    connectInterchange();
    connectNotes();
    connectPrinting();
    connectDesktop();
    buildThemeParts();
}

void TMainForm::buildListMenu()
{
    // The commands the menu presses are the active section's own buttons.
    struct Buttons
    {
        const char* remove;
        const char* modify;
    };
    // Indexed by section like SectionPages; the Options entry has no buttons, so the menu finds
    // nothing to delete or modify there.
    static constexpr std::array<Buttons, SectionCount> Names{{
        {"SpeedButtonDelShot", "SpeedButtonModShot"},
        {"SpeedButtonDelYear", "SpeedButtonModYear"},
        {"SpeedButtonDelMonth", "SpeedButtonModMonth"},
        {"SpeedButtonDelWeek", "SpeedButtonModWeek"},
        {"SpeedButtonDelToday", "SpeedButtonModToday"},
        {"SpeedButtonDelContact", "SpeedButtonModContact"},
        {"SpeedButtonDelnote", "SpeedButtonmodNote"},
        {"SpeedButtonDelToDo", "SpeedButtonModToDo"},
        {nullptr, nullptr},
    }};
    // The pointer-to-member chooses the remove or modify name. It gives null for an index outside
    // the sections or a section without that button; otherwise it searches the current page by
    // object name. For example, the Weekly tab (3) with &Buttons::modify finds
    // "SpeedButtonModWeek".
    const auto button = [this](const char* Buttons::*which) -> QAbstractButton* {
        const int index = m_pages->currentIndex();
        if (index < 0 || index >= SectionCount || !(Names[index].*which))
            return nullptr;
        return m_sectionPages[index]->findChild<QAbstractButton*>(
            QLatin1String(Names[index].*which));
    };
    ListMenu::Hooks hooks;
    // Each hook calls the lookup when the menu acts, so the button always belongs to the tab that
    // is current at that moment.
    hooks.deleteButton = [button] { return button(&Buttons::remove); };
    hooks.modifyButton = [button] { return button(&Buttons::modify); };
    hooks.locked = [this] { return m_state.programLocked; };
    hooks.readOnly = [this] { return m_dialogDeps->readOnly(); };
    // Only the Notes tab offers its print button; on every other tab the hook gives null.
    hooks.notesPrintButton = [this]() -> QAbstractButton* {
        if (m_pages->currentIndex() != Notes)
            return nullptr;
        return m_sectionPages[Notes]->findChild<QAbstractButton*>(
            QStringLiteral("SpeedButtonPrintNote"));
    };
    m_listMenu = new ListMenu(std::move(hooks), this);
    connect(m_listMenu, &ListMenu::insertTaskRequested, this, &TMainForm::newTask);
    connect(m_listMenu, &ListMenu::printRequested, this, &TMainForm::printActiveSection);
    connect(m_listMenu, &ListMenu::insertToDoRequested, m_toDo, &todo::ui::ToDoTab::insertEntry);
    // The same menu is attached to the title bar, each task list and the Today and To Do frames. A
    // frame whose name is not found is skipped.
    m_listMenu->attachTo(m_titleBar);
    for (calendar::ui::TaskListTab* list : m_lists)
        m_listMenu->attachTo(list);
    if (auto* frame = m_today->findChild<QWidget*>(QStringLiteral("Panel_Contorno_Today")))
        m_listMenu->attachTo(frame);
    if (auto* frame = m_toDo->findChild<QWidget*>(QStringLiteral("Panel_Contorno_ToDo")))
        m_listMenu->attachTo(frame);
}

void TMainForm::focusActiveSection()
{
    // Typing goes to the section's search (Today has none: its list).
    static constexpr std::array<const char*, SectionCount> Fields{
        "Edit_Find_Shot", "Edit_Find_Anno",  "Edit_Find_Mese", "Edit_Find_Week",   "DBGrid_Today",
        nullptr,          "Edit_Filtrafile", nullptr,          "CheckBoxMinimized"};
    const int index = m_pages->currentIndex();
    // Behind the lock nothing takes the keys but the password field.
    if (m_state.firstShowPending || m_state.programLocked || index < 0 || !Fields[index])
        return;
    // A field that is not found on the page leaves the focus where it is.
    if (auto* field = m_sectionPages[index]->findChild<QWidget*>(QLatin1String(Fields[index])))
        field->setFocus();
}

} // namespace app
