// The theme chooser and the theme editor, driven without the main window:
// the chooser lists real theme folders only, refuses what it must and asks
// about a theme's alarm sound; the editor writes the 30 lines and never puts
// a built-in value over a line of the user's that it could not read.
#include "platform/testing/recordingdesktop.h"
#include "platform/testing/scriptedprompter.h"
#include "store/database.h"
#include "store/query.h"
#include "store/schema.h"
#include "store/settings.h"
#include "themes/colourtext.h"
#include "themes/themefiles.h"
#include "themes/themetext.h"
#include "themes/ui/tmodthemeform.h"
#include "themes/ui/tthemeform.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace themes;
using themes::ui::TModThemeForm;
using themes::ui::TThemeForm;

namespace {

// A failed open is recorded by QVERIFY, which returns from this helper only, so the calling test
// goes on and fails later on the content.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing or unreadable file gives an empty list, so a check on its lines fails on the
// comparison instead of crashing; the text is split by readTextLines, the same module that builds
// the bytes through textFileBytes.
QStringList linesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? readTextLines(file.readAll()) : QStringList();
}

} // namespace

// Each slot starts from the fresh archive and theme folder that init builds; chooser and editor
// create the forms with hooks that record into the fields below, so no main window is needed.
class TestThemeForms final : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listHoldsRealFoldersOnly();
    void applyNeedsASelection();
    void alarmQuestion_data();
    void alarmQuestion();
    void deleteRefusesDefaultAndCurrent();
    void deleteAsksAndStaysInside();
    void importRefusesItsOwnFolder();
    void editorKeepsUnreadLines();
    void editorWritesWhatChanged();
    void indicatorsRaiseTheGridSize();
    void resetColoursFromABadListChangesNothing();

private:
    std::unique_ptr<TThemeForm> chooser();
    std::unique_ptr<TModThemeForm> editor(const QString& theme);
    // The lookup is by objectName, and a missing widget aborts the whole run with qFatal, because
    // every caller dereferences the result at once.
    template <typename W> static W* find(QWidget* form, const char* name)
    {
        W* widget = form->findChild<W*>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    // Replacing this pointer in the next init deletes the previous temporary folder and everything
    // written into it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<store::Database> m_db;
    std::unique_ptr<store::Settings> m_settings;
    // Queued answers, files and colours are consumed by the forms in order; shown keeps every
    // message the forms displayed.
    platform::ScriptedPrompter m_prompter;
    platform::RecordingDesktop m_desktop;
    QString m_themes;
    // The name the chooser's currentName hook reports; the apply hook overwrites it, so after an
    // apply the newly chosen theme counts as current.
    QString m_current = "Blue";
    // Every name passed to the apply hook, in call order; an empty list means nothing was applied.
    QStringList m_applied;
    // Each colour set handed to the editor's storeColours hook.
    QList<SectionColours> m_stored;
};

void TestThemeForms::init()
{
    // Clears answers left queued and messages shown by the previous test.
    m_prompter = {};
    m_applied.clear();
    m_stored.clear();
    m_current = "Blue";
    m_dir = std::make_unique<QTemporaryDir>();
    m_db = std::make_unique<store::Database>();
    // The database file is created first, then the archive is built into it, and only then are the
    // settings loaded, so load runs on the finished archive.
    m_db->create(m_dir->filePath("coarc.abs"));
    m_settings = std::make_unique<store::Settings>(*m_db);
    store::Query general(*m_db);
    store::ArchiveEnvironment env;
    env.archiveFolder = m_dir->path();
    env.programFolder = m_dir->path();
    store::ArchiveBuilder(*m_db, general, m_settings->query(), env).build();
    m_settings->load();

    QDir root(m_dir->path());
    m_themes = root.filePath("themes");
    // Three theme folders, plus myarcs, which sits outside the themes folder.
    for (const QString& folder : QStringList{"themes/default", "themes/Blue", "themes/-dark", "myarcs"})
        QVERIFY(root.mkpath(folder));
    // Each theme gets Fonts.txt and Colors.clr holding the built-in defaults.
    for (const QString& theme : QStringList{"default", "Blue", "-dark"}) {
        const QString folder = QDir(m_themes).filePath(theme);
        writeBytes(folder + "/Fonts.txt", textFileBytes(defaultFontLines()));
        writeBytes(folder + "/Colors.clr",
                   textFileBytes(colourListLines(defaultSectionColours())));
    }
    // Only -dark carries an alarm sound, which the alarm tests and its sound button rely on.
    writeBytes(QDir(m_themes).filePath("-dark/Alarm.wav"), "RIFF");
    // A plain file and a link to a folder outside themes: neither may appear in the chooser's
    // list.
    writeBytes(QDir(m_themes).filePath("notes.txt"), "a file, not a theme");
    // Link creation is verified, so init fails where the platform refuses symbolic links.
    QVERIFY(QFile::link(root.filePath("myarcs"), QDir(m_themes).filePath("arcs")));
}

void TestThemeForms::cleanup()
{
    // Settings are reset before the database because they were built on a reference to it; the
    // temporary folder lives on until the next init.
    m_settings.reset();
    m_db.reset();
}

std::unique_ptr<TThemeForm> TestThemeForms::chooser()
{
    TThemeForm::Hooks hooks;
    hooks.currentName = [this] { return m_current; };
    hooks.apply = [this](const QString& name) {
        m_current = name;
        m_applied.append(name);
    };
    // Sound and program exit do nothing, so a test can reach those paths without side effects.
    hooks.playSound = [](const QString&) {};
    hooks.endProgram = [] {};
    return std::make_unique<TThemeForm>(m_themes, *m_settings, m_prompter, m_desktop, hooks,
                                        0xFFA953, QColor(Qt::black));
}

std::unique_ptr<TModThemeForm> TestThemeForms::editor(const QString& theme)
{
    TModThemeForm::Hooks hooks;
    hooks.chooseSectionColour = [](int) {};
    hooks.saveColourList = [] {};
    hooks.openColourList = [] {};
    hooks.storeColours = [this](const SectionColours& c) { m_stored.append(c); };
    hooks.previewFonts = [](const FontSettings&) {};
    hooks.reapplyTheme = [] {};
    hooks.editPicture = [](const QString&) {};
    // The editor gets the theme's folder path and its name separately, with a default-constructed
    // Shown.
    return std::make_unique<TModThemeForm>(QDir(m_themes).filePath(theme), theme, *m_settings,
                                           m_prompter, m_desktop, hooks, TModThemeForm::Shown{});
}

void TestThemeForms::listHoldsRealFoldersOnly()
{
    auto form = chooser();
    auto* list = find<QListWidget>(form.get(), "ListBoxTemi");
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries.append(list->item(i)->text());
    // "-dark" sorts before the folder's own entries would; none of them, no
    // file and no link out of the folder may show.
    QCOMPARE(entries, (QStringList{"[-dark]", "[Blue]", "[default]"}));
    // The count label counts listed themes only, the 3 seen above.
    QCOMPARE(find<QLabel>(form.get(), "Panel_TotFolders")->text(), "3   ");
    // The selection starts on the name the currentName hook gives.
    QCOMPARE(form->selectedName(), "Blue");
    QCOMPARE(form->windowTitle(), "Current Theme [Blue]");
}

void TestThemeForms::applyNeedsASelection()
{
    auto form = chooser();
    auto* apply = find<QPushButton>(form.get(), "SpeedButtonUse");
    QVERIFY(apply->isEnabled());
    // A name with no folder disables Apply and Delete; neither the click nor a direct
    // applySelected then reaches the apply hook.
    form->select("gone");
    QVERIFY(!apply->isEnabled());
    QVERIFY(!find<QPushButton>(form.get(), "SpeedButtonDelFolder")->isEnabled());
    apply->click();
    form->applySelected();
    QCOMPARE(m_applied, QStringList());

    form->select("-dark");
    apply->click();
    QCOMPARE(m_applied, QStringList{"-dark"});
    // The applied name is also stored in the settings, not only passed to the hook.
    QCOMPARE(m_settings->themeName(), "-dark");
}

void TestThemeForms::alarmQuestion_data()
{
    // Whether the stored alarm sound is already the theme's own file before the chooser opens.
    QTest::addColumn<bool>("alreadyTheSound");
    // The answer queued for the question.
    QTest::addColumn<bool>("yes");
    // Whether the question is expected to appear at all.
    QTest::addColumn<bool>("asked");
    // Whether the stored alarm sound ends up as the theme's file.
    QTest::addColumn<bool>("soundIsTheTheme");
    QTest::newRow("another sound, yes") << false << true << true << true;
    QTest::newRow("another sound, no") << false << false << true << false;
    // When the sound is already the theme's, no question is shown and the queued answer is left
    // unused.
    QTest::newRow("already its sound") << true << true << false << true;
}

void TestThemeForms::alarmQuestion()
{
    QFETCH(bool, alreadyTheSound);
    QFETCH(bool, yes);
    QFETCH(bool, asked);
    QFETCH(bool, soundIsTheTheme);
    const QString sound = QDir(m_themes).filePath("-dark/Alarm.wav");
    if (alreadyTheSound) {
        // The sound is saved and the settings reloaded before the chooser is built, so the form
        // sees it.
        store::OptionValues options = m_settings->currentOptions();
        options.waveSound = sound;
        m_settings->saveOptions(options);
        m_settings->load();
    }
    // Queued before the form exists; an unasked question leaves it in the queue.
    m_prompter.answers.enqueue(yes);
    auto form = chooser();
    form->select("-dark");
    // The sound button shows because -dark holds Alarm.wav.
    QVERIFY(find<QPushButton>(form.get(), "SpeedButtonThemeSound")->isVisibleTo(form.get()));
    form->applySelected();
    const bool wasAsked = m_prompter.shownTexts().contains(
        "The theme you select contain an alarm sound,\nset this as a default alarm sound?");
    QCOMPARE(wasAsked, asked);
    // Compared as QFileInfo objects rather than strings, so two spellings of one path still match.
    QCOMPARE(QFileInfo(m_settings->waveSound()) == QFileInfo(sound), soundIsTheTheme);
    // Whatever the answer, the theme itself is applied once.
    QCOMPARE(m_applied, QStringList{"-dark"});
}

void TestThemeForms::deleteRefusesDefaultAndCurrent()
{
    auto form = chooser();
    // default is refused by name and Blue because the currentName hook reports it; both get the
    // same single message.
    for (const QString& name : QStringList{"default", "Blue"}) {
        // Cleared on each pass so each refusal must show exactly one message.
        m_prompter.shown.clear();
        form->select(name);
        form->deleteSelected();
        QCOMPARE(m_prompter.shownTexts(), QStringList{"I can not delete my default theme!"});
        QVERIFY(QDir(m_themes).exists(name));
    }
}

void TestThemeForms::deleteAsksAndStaysInside()
{
    auto form = chooser();
    form->select("-dark");
    // A refused confirmation leaves the folder in place; only the second, accepted one deletes it.
    m_prompter.answers.enqueue(false);
    form->deleteSelected();
    QVERIFY(QDir(m_themes).exists("-dark"));
    m_prompter.answers.enqueue(true);
    form->deleteSelected();
    QVERIFY(!QDir(m_themes).exists("-dark"));
    // The folder outside themes survives, and the list drops from three entries to two.
    QVERIFY(QDir(m_dir->path()).exists("myarcs"));
    QCOMPARE(find<QListWidget>(form.get(), "ListBoxTemi")->count(), 2);
}

void TestThemeForms::importRefusesItsOwnFolder()
{
    auto form = chooser();
    // Picking the themes folder's own Blue as the source ends with two messages, the last one
    // mentioning itself, and Blue's fonts are left as they were.
    m_prompter.files.enqueue(QDir(m_themes).filePath("Blue"));
    form->importTheme();
    QCOMPARE(m_prompter.shown.size(), 2);
    QVERIFY2(m_prompter.shown.last().text.contains("itself"),
             qPrintable(m_prompter.shown.last().text));
    QCOMPARE(linesOf(QDir(m_themes).filePath("Blue/Fonts.txt")), defaultFontLines());

    // A folder without Colors.clr is no theme, whatever else it holds.
    const QString half = QDir(m_dir->path()).filePath("Half");
    QVERIFY(QDir().mkpath(half));
    writeBytes(half + "/Fonts.txt", textFileBytes(defaultFontLines()));
    writeBytes(half + "/add.bmp", "BM");
    m_prompter.files.enqueue(half);
    form->importTheme();
    QCOMPARE(m_prompter.shown.last().text,
             "Folder \"" + QDir::toNativeSeparators(half) + "\" does not contain a valid theme!");
    // The refused folder is not copied into themes.
    QVERIFY(!QDir(m_themes).exists("Half"));
}

void TestThemeForms::editorKeepsUnreadLines()
{
    QStringList lines = defaultFontLines();
    lines[12] = "ten";
    lines[16] = "sky blue";
    lines[22] = "stripes";
    const QString path = QDir(m_themes).filePath("Blue/Fonts.txt");
    writeBytes(path, textFileBytes(lines));
    auto form = editor("Blue");
    QCOMPARE(m_prompter.shown.size(), 1); // one warning naming the lines
    QVERIFY(m_prompter.shown.first().text.contains("lines 13, 17"));
    // With its line unread, the grid size box shows 9, not a value from the file.
    QCOMPARE(find<QSpinBox>(form.get(), "SpinEditSizeGriglie")->value(), 9);
    form->applyAndClose();
    const QStringList written = linesOf(path);
    // The full 30 lines are written back; the two unread lines come out exactly as the file had
    // them.
    QCOMPARE(written.size(), 30);
    QCOMPARE(written.at(12), "ten");
    QCOMPARE(written.at(16), "sky blue");
    // The style comes from the window, which shows the one in force.
    QCOMPARE(written.at(21), "COLORATE (22)");
    // The unreadable style text is replaced by the one the window shows.
    QCOMPARE(written.at(22), "colorate");
    // Lines the test did not touch come out as the defaults they were.
    QCOMPARE(written.at(25), "$004F4F4F");
    QCOMPARE(written.at(28), "yesborder");
    QCOMPARE(written.at(29), "yes-default-color");
}

void TestThemeForms::editorWritesWhatChanged()
{
    QStringList lines = defaultFontLines();
    lines[12] = "ten";
    lines[2] = "99"; // outside the box's range: kept as the file has it
    const QString path = QDir(m_themes).filePath("Blue/Fonts.txt");
    writeBytes(path, textFileBytes(lines));
    auto form = editor("Blue");
    // The grid size line, written back as 11 at index 12, replaces the unread "ten".
    find<QSpinBox>(form.get(), "SpinEditSizeGriglie")->setValue(11);
    find<QComboBox>(form.get(), "ComboBox_FontTabs")->setEditText("Liberation Sans");
    // The colour the prompter returns for the button: 0x123456 is written as $00563412, its three
    // bytes in reverse order after $00.
    m_prompter.colours.enqueue(0x123456);
    find<QPushButton>(form.get(), "SpeedButtonSospeso")->click();
    QTest::keyClick(form.get(), Qt::Key_Escape); // Escape applies and closes too
    QCOMPARE(form->result(), int(QDialog::Accepted));
    const QStringList written = linesOf(path);
    // The out-of-range value is kept, not clamped to the box's range.
    QCOMPARE(written.at(2), "99");
    QCOMPARE(written.at(6), "Liberation Sans");
    QCOMPARE(written.at(12), "11");
    QCOMPARE(written.at(25), "$00563412");
}

void TestThemeForms::indicatorsRaiseTheGridSize()
{
    auto form = editor("Blue");
    auto* size = find<QSpinBox>(form.get(), "SpinEditSizeGriglie");
    auto* style = find<QComboBox>(form.get(), "ComboBoxGrigliaToday");
    // The default grid size from the file.
    QCOMPARE(size->value(), 10);
    style->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, which only user choices raise, so the signal
    // is emitted by hand.
    emit style->activated(2);
    // Style 2 lifts both the value and the minimum from 10 to 12.
    QCOMPARE(size->value(), 12);
    QCOMPARE(size->minimum(), 12);
    style->setCurrentIndex(0);
    emit style->activated(0);
    // Back at style 0 the minimum falls to 8; the value stays where it was raised.
    QCOMPARE(size->minimum(), 8);
    QCOMPARE(form->editedLines().at(22), "colorate");
}

void TestThemeForms::resetColoursFromABadListChangesNothing()
{
    const QString folder = QDir(m_themes).filePath("Blue");
    // Only eight of the list's lines, the first one replaced by a colour name.
    QStringList eight = colourListLines(defaultSectionColours()).mid(0, 8);
    eight[0] = "clRed";
    // The restore source is Colors.def, next to Colors.clr.
    writeBytes(folder + "/Colors.def", textFileBytes(eight));
    // The bytes Colors.clr holds from init, to prove the reset wrote nothing.
    const QByteArray before = textFileBytes(colourListLines(defaultSectionColours()));
    auto form = editor("Blue");
    QVERIFY(find<QPushButton>(form.get(), "SpeedButtonRestoreColor")->isEnabled());
    m_prompter.answers.enqueue(true);
    // The confirmation is accepted, yet the bad list stops the reset: nothing reaches
    // storeColours, the message names the line after the eighth, and Colors.clr is byte-for-byte
    // unchanged.
    form->resetColours();
    QCOMPARE(m_stored.size(), 0);
    QVERIFY(m_prompter.shown.last().text.contains("Colors.def, line 9"));
    QFile clr(folder + "/Colors.clr");
    QVERIFY(clr.open(QIODevice::ReadOnly));
    QCOMPARE(clr.readAll(), before);
}

QTEST_MAIN(TestThemeForms)
#include "tst_themeforms.moc"
