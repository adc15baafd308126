// The window's theme: the default theme written out when it is missing, a
// theme folder applied over the window's widgets by name, its grid values
// handed to the sections, its colours stored as the section colours, and the
// colour panels, focus colouring and colour marks that follow them.
#include "app/ui/optionstab.h"
#include "app/window/listmenu.h"
#include "app/window/sectiontabbar.h"
#include "calendar/ui/lists/tasklisttab.h"
#include "calendar/ui/sidecalendar/sidepanel.h"
#include "calendar/ui/today/todayview.h"
#include "contacts/ui/contactspage.h"
#include "mainwindow.h"
#include "app/reminderparts.h"
#include "notes/ui/notestab.h"
#include "platform/desktop.h"
#include "reminders/alarmsound.h"
#include "themes/ui/tmodthemeform.h"
#include "themes/ui/tthemeform.h"
#include "platform/prompter.h"
#include "store/settings.h"
#include "themes/colourtext.h"
#include "themes/defaulttheme.h"
#include "themes/glyphtable.h"
#include "themes/sectioncolours.h"
#include "themes/themepaths.h"
#include "themes/themetext.h"
#include "themes/ui/focuscolour.h"
#include "themes/ui/sectioncolourpanel.h"
#include "themes/ui/themeapplier.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTabWidget>
#include <QLoggingCategory>
#include <QTimer>
#include <utility>

namespace app {
namespace {

Q_LOGGING_CATEGORY(lcTheme, "corvandine.theme", QtWarningMsg)

// The fields that take the section colour while they have the focus.
constexpr const char* FocusFields[] = {
    "Edit_PSW",          "Edit_Find_Shot",          "ComboBox_KindFindShot",
    "Edit_Find_Anno",    "ComboBox_KindFindYear",   "ComboBox_Month",
    "Edit_Find_Mese",    "ComboBox_KindFindMonth",  "Edit_Find_Week",
    "ComboBox_KindFindWeek", "ComboBox_dayofweek",  "ComboBoxEscludiNero",
    "ComboBoxNero",      "Edit_ragsoc",             "ComboBox_KindFindContact",
    "ComboBox_Contact_Group", "ComboBox_KindFindNote", "Edit_Filtrafile",
    "ComboBox_Note_Group", "SpinEdit_Size",         "ComboBox_Fonts",
    "Edit_Find_ToDo",    "ComboBox_KindFindToDo",   "ComboBox_List_Group",
    "ComboBoxToDo",      "ComboBoxScala",           "ComboBox_FormatoDataShot",
    "ComboBox_FormatoDataYear", "ComboBox_Stile",   "Edit_ImpostaPSW",
    "ComboBox_Startab",  "ComboBox_GAMS",           "SpinEditFuturo",
};

// A colour that reads back as see-through behind a button's picture.
const QColor GlyphBackground(255, 0, 255);

QByteArray bitmapBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A picture drawn on a see-through ground, put on the see-through colour (the
// bottom-left pixel says which): each pixel is the picture's or the ground's,
// never a blend of both, so no edge keeps a fringe of that colour.
QImage onSeeThroughColour(const QImage& drawn)
{
    const QImage argb = drawn.convertToFormat(QImage::Format_ARGB32);
    QImage image(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            image.setPixel(x, y, qAlpha(pixel) >= 128 ? (pixel | 0xFF000000u) : GlyphBackground.rgb());
        }
    }
    image.setPixel(0, image.height() - 1, GlyphBackground.rgb());
    return image;
}

// What a button shows, as a theme picture. A button showing only its caption
// gives no picture: the default theme would otherwise put a picture of its
// caption beside the caption.
QImage glyphPicture(const QAbstractButton& button)
{
    if (button.icon().isNull())
        return {};
    const QSize size = button.iconSize().isValid() ? button.iconSize() : QSize(16, 16);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    button.icon().paint(&painter, image.rect());
    painter.end();
    return onSeeThroughColour(image);
}

// The key picture marks a written default theme, so it is always written;
// the special-panel button has no picture of its own to give.
QImage keyPicture()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x60, 0x10), 2));
    painter.drawEllipse(QRectF(2, 2, 6, 6));
    painter.drawLine(QPointF(7, 7), QPointF(14, 14));
    painter.drawLine(QPointF(11, 11), QPointF(13, 9));
    painter.end();
    return onSeeThroughColour(image);
}

// The button whose picture the default theme writes under `file`.
QString buttonOfPicture(const QString& file)
{
    if (file == QLatin1String("invert.bmp"))
        return QStringLiteral("SpeedButtonOrderContact");
    for (const auto* steps : {&themes::titleGlyphSteps(), &themes::buttonGlyphSteps()}) {
        for (const themes::GlyphStep& step : *steps) {
            if (step.file == file)
                return step.target;
        }
    }
    return {};
}

QIcon colourMarkIcon(const themes::ColourMark& mark, const QColor& buttonFace)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor::fromRgb(
        QRgb(themes::parseColourText(themes::writeColour(mark.fill)).value_or(0xFFFFFF))));
    QPainter painter(&pixmap);
    painter.setPen(mark.blackBorder ? QColor(Qt::black) : buttonFace);
    painter.drawRect(0, 0, 15, 15);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QString TMainForm::themesFolder() const
{
    return QDir(m_state.programFolder).filePath(QStringLiteral("themes"));
}

void TMainForm::buildThemeParts()
{
    m_colourPanel = new themes::ui::SectionColourPanel(*m_settings, m_services.prompter, m_state,
                                                       m_options);
    m_options->addPage(m_colourPanel, QStringLiteral("Colori e Font"));
    connect(m_colourPanel, &themes::ui::SectionColourPanel::coloursChanged, this, [this] {
        // The theme in use carries the colours too: applying it again (at the
        // next start, after a refresh) must not take the choice back.
        if (const auto folder = themes::themeFolder(themesFolder(), m_themeName);
            folder && QFileInfo(*folder).isDir()) {
            const QString existing = themes::findInFolder(*folder, QStringLiteral("Colors.clr"));
            themes::saveColourList(
                existing.isEmpty() ? QDir(*folder).filePath(QStringLiteral("Colors.clr")) : existing,
                currentSectionColours());
        }
        if (auto* autostart = m_options->findChild<QWidget*>(QStringLiteral("CheckBoxAutostart")))
            autostart->setFocus();
    });
    connect(m_colourPanel, &themes::ui::SectionColourPanel::gridStyleChosen, this, [this](int index) {
        m_gridTheme.style = static_cast<calendar::GridStyle>(index);
        handGridTheme();
    });

    m_focusColour = new themes::ui::FocusColour(
        [this] { return QColor::fromRgb(QRgb(m_state.currentSectionColour)); },
        [this] { return tabTextColour(); }, this);
    for (const char* name : FocusFields)
        m_focusColour->watch(findChild<QWidget*>(QLatin1String(name)));
    connect(m_settings.get(), &store::Settings::loaded, this, &TMainForm::paintColourMarks);
    connect(m_options, &ui::OptionsTab::themeChooserRequested, this, &TMainForm::openThemeChooser);
    connect(m_options, &ui::OptionsTab::themeEditorRequested, this, &TMainForm::openThemeEditor);
}

void TMainForm::tellRefused(const QStringList& refused)
{
    if (refused.isEmpty())
        return;
    for (const QString& file : refused)
        qCWarning(lcTheme).noquote() << "theme" << m_themeName << "file not taken:" << file;
    m_services.prompter.tell(
        QStringLiteral("I did not take these files of the theme \"") + m_themeName +
            QStringLiteral("\"; what they should give comes from the default theme:\r") +
            refused.join(u'\r'),
        platform::Prompter::Kind::Warning);
}

void TMainForm::openThemeChooser()
{
    if (!QDir().mkpath(themesFolder())) {
        m_services.prompter.tell(QStringLiteral("I can not create the folder \"") +
                                     QDir::toNativeSeparators(themesFolder()) + u'"',
                                 platform::Prompter::Kind::Warning);
        return;
    }
    themes::ui::TThemeForm::Hooks hooks;
    hooks.currentName = [this] { return m_themeName; };
    hooks.apply = [this](const QString& name) {
        m_themeName = name;
        tellRefused(applyTheme());
    };
    hooks.playSound = [this](const QString& path) {
        if (m_reminders)
            m_reminders->alarmSound().play(path);
    };
    hooks.endProgram = [this] {
        askNotesBeforeExit();
        endProgram(0);
    };
    themes::ui::TThemeForm form(themesFolder(), *m_settings, m_services.prompter,
                                m_services.desktop, std::move(hooks),
                                m_tabBar->tabData(Setup).toUInt(), tabTextColour(), this);
    form.exec();
}

void TMainForm::openThemeEditor()
{
    const auto folder = themes::themeFolder(themesFolder(), m_themeName);
    if (!folder || !QDir().mkpath(*folder))
        return;
    themes::ui::TModThemeForm::Hooks hooks;
    hooks.chooseSectionColour = [this](int section) { m_colourPanel->chooseColour(section); };
    hooks.saveColourList = [this] { m_colourPanel->saveList(); };
    hooks.openColourList = [this] { m_colourPanel->openList(); };
    hooks.storeColours = [this](const themes::SectionColours& colours) {
        if (isReadOnly())
            return;
        m_settings->saveSectionColours(themes::sectionColourTexts(colours));
        m_settings->load();
    };
    hooks.previewFonts = [this](const themes::FontSettings& fonts) {
        if (m_themeApplier)
            m_themeApplier->applyFonts(fonts);
    };
    hooks.reapplyTheme = [this] { applyTheme(); };
    hooks.editPicture = [this](const QString& path) { m_services.desktop.openPath(path); };
    hooks.watchField = [this](QWidget* field) { m_focusColour->watch(field); };
    themes::ui::TModThemeForm form(*folder, m_themeName, *m_settings, m_services.prompter,
                                   m_services.desktop, std::move(hooks),
                                   {m_gridTheme.style, m_gridTheme.border,
                                    m_gridTheme.defaultColours},
                                   this);
    form.exec();
    applyTheme();
}

void TMainForm::dressAtFirstShow()
{
    // A theme named by the archive that is not a theme folder here gives way
    // to the default theme, in memory only.
    m_themeName = themes::usableThemeName(themesFolder(), m_settings->themeName());
    if (!m_defaultTheme)
        m_defaultTheme = std::make_unique<themes::DefaultThemeWriter>(themesFolder());
    QStringList refused;
    if (m_defaultTheme->needed()) {
        QList<themes::ThemePicture> pictures;
        for (const QString& file : themes::defaultThemePictureFiles()) {
            auto* button = findChild<QAbstractButton*>(buttonOfPicture(file));
            QImage picture = button ? glyphPicture(*button) : QImage();
            if (picture.isNull() && file == QLatin1String("key.bmp"))
                picture = keyPicture();
            if (!picture.isNull())
                pictures.append({file, bitmapBytes(picture)});
        }
        const QImage preview = grab().toImage().scaledToWidth(200, Qt::SmoothTransformation);
        pictures.append({QStringLiteral("preview.bmp"), bitmapBytes(preview)});
        for (const QString& file : m_defaultTheme->writeIfNeeded(pictures))
            refused.append(QStringLiteral("default/") + file + QStringLiteral(" (not written)"));
        if (m_themeName != themes::DefaultThemeName)
            m_themeName = themes::usableThemeName(themesFolder(), m_settings->themeName());
    }
    refused += applyThemeFolder(m_themeName);
    if (refused.isEmpty())
        return;
    // Told once the window is in sight, never over a half-drawn one.
    m_refusedAtStart = refused;
}

void TMainForm::tellRefusedAtStart()
{
    if (m_refusedAtStart.isEmpty())
        return;
    QTimer::singleShot(0, this, [this] {
        const QStringList refused = std::exchange(m_refusedAtStart, {});
        tellRefused(refused);
    });
}

QStringList TMainForm::applyTheme()
{
    m_themeName = themes::usableThemeName(themesFolder(), m_themeName);
    QStringList refused = applyThemeFolder(themes::DefaultThemeName);
    if (m_themeName != themes::DefaultThemeName)
        refused += applyThemeFolder(m_themeName);
    return refused;
}

QStringList TMainForm::applyThemeFolder(const QString& name)
{
    if (!m_themeApplier)
        m_themeApplier = std::make_unique<themes::ui::ThemeApplier>(*this, themesFolder());
    const themes::ui::AppliedTheme applied = m_themeApplier->apply(name, m_themeName);
    if (applied.fonts) {
        m_gridTheme = calendar::gridThemeOf(*applied.fonts, m_gridTheme);
        m_themeBorder = applied.fonts->border;
        m_themeDefaultColours = applied.fonts->defaultColours;
    }
    m_colourPanel->setCaptionColour(tabTextColour());
    handGridTheme();
    // The theme's colours become the section colours, stored like a choice
    // on the colour panels; read-only access keeps the archive's.
    if (!isReadOnly()) {
        const themes::SectionColourTexts texts = themes::sectionColourTexts(
            applied.colours.value_or(themes::defaultSectionColours()));
        // Colours the archive already holds are neither written nor read
        // again: a start with the theme of last time writes nothing.
        if (texts != m_settings->sectionColours()) {
            m_settings->saveSectionColours(texts);
            m_settings->load();
        }
    }
    QStringList refused;
    for (const QString& file : applied.refused)
        refused.append(name == m_themeName ? file : name + u'/' + file);
    return refused;
}

void TMainForm::handGridTheme()
{
    m_today->setGridTheme(m_gridTheme);
    for (calendar::ui::TaskListTab* list : m_lists)
        list->setGridTheme(m_gridTheme);
    m_contacts->setGridTheme(m_gridTheme);
    m_side->setGridTheme(m_gridTheme);
    if (auto* style = findChild<QComboBox*>(QStringLiteral("ComboBox_Stile")))
        style->setCurrentIndex(int(m_gridTheme.style));
    paintColourMarks();
}

themes::SectionColours TMainForm::currentSectionColours() const
{
    return themes::sectionColoursOf(m_settings->sectionColours());
}

void TMainForm::paintColourMarks()
{
    if (!m_listMenu)
        return;
    const themes::SectionColours colours = currentSectionColours();
    std::array<QIcon, SectionCount> marks;
    for (int i = 0; i < SectionCount; ++i)
        marks[i] = colourMarkIcon(
            themes::colourMark(i, colours, m_themeDefaultColours, m_themeBorder),
            palette().color(QPalette::Button));
    m_listMenu->setColourMarks(marks);
}

} // namespace app
