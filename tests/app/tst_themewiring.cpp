// The window dressed from its theme: every widget a theme folder names is
// there, the default theme is written and applied at the first showing, a
// theme's colours and grid values reach the sections, junk in a theme folder
// is named once after the window shows, and the colour panels, the focus
// colouring and the chooser and editor buttons do what they say.
#include "mainwindowrig.h"
#include "../postedevents.h"

#include "calendar/dailylook.h"
#include "calendar/ui/today/todayview.h"
#include "store/settings.h"
#include "themes/glyphtable.h"
#include "themes/themefiles.h"
#include "themes/themetext.h"

#include <QSignalSpy>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

namespace {

// Unlike the save test's helper, a failed open only fails the current test, and a short write goes
// unchecked.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Polls every 10 ms until a modal widget is active, then stops and deletes its own timer and runs
// act on that widget. If the widget is still a visible dialog it is rejected, so the click that
// opened it can return. The timer is owned by owner and keeps polling until a modal appears.
template <typename Act> void whenModalOpens(QObject* owner, Act act)
{
    auto* poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, owner, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
                dialog->reject();
        }
    });
    poll->start(10);
}

} // namespace

// init gives each test a fresh rig and cleanup drops it, so a theme folder written in one test
// never reaches the next.
class TestThemeWiring final : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainWindowRig> r;

    // The themes folder under the rig's folder; the theme tests write their folders there and the
    // shown window reads them from there.
    QString themes() const { return QDir(r->dir.path()).filePath("themes"); }
    // A theme folder of the test's making, named by the settings row.
    void makeTheme(const QString& name, const QStringList& colours, const QStringList& fonts)
    {
        QVERIFY(QDir().mkpath(QDir(themes()).filePath(name)));
        const QString folder = QDir(themes()).filePath(name);
        // An empty list writes no file, so the theme simply lacks that file.
        if (!colours.isEmpty())
            writeBytes(folder + "/Colors.clr", themes::textFileBytes(colours));
        if (!fonts.isEmpty())
            writeBytes(folder + "/Fonts.txt", themes::textFileBytes(fonts));
    }
    // Only the warning-kind prompts, in the order they were shown; questions and notices are left
    // out.
    QList<platform::ScriptedPrompter::Shown> warnings() const
    {
        QList<platform::ScriptedPrompter::Shown> out;
        for (const auto& shown : r->prompter.shown)
            if (shown.kind == platform::Prompter::Kind::Warning)
                out.append(shown);
        return out;
    }

private slots:
    void init() { r = std::make_unique<MainWindowRig>(); }
    void cleanup() { r.reset(); }

    void everyThemedWidgetIsThere()
    {
        // The window is built but not shown, and formCreate must return a false value before any
        // names are checked.
        app::TMainForm& w = r->make();
        QVERIFY(!w.formCreate({}));
        // The names are the hint buttons plus, for every step of both glyph tables, its target and
        // each of its copies. A name can occur in more than one step, hence removeDuplicates
        // before the comparison.
        QStringList names = themes::hintButtons();
        for (const auto* steps : {&themes::titleGlyphSteps(), &themes::buttonGlyphSteps()})
            for (const themes::GlyphStep& step : *steps)
                names += QStringList{step.target} + step.copies;
        // The program carries no local manual, so it has no button for one.
        names.removeAll("SpeedButton_Manual");
        QStringList missing;
        for (const QString& name : names)
            if (!w.findChild<QAbstractButton*>(name))
                missing.append(name);
        missing.removeDuplicates();
        QCOMPARE(missing, QStringList());
        // Widgets that are not buttons, checked one at a time so a failure names the missing one.
        for (const QString& name : QStringList{"piu", "Image_barra_sx", "Image_barra_mid", "Image_barra_dx",
                                 "panel_credit", "Label_NomeTema", "ComboBox_Stile"})
            QVERIFY2(w.findChild<QWidget*>(name), qPrintable(name));
    }

    void defaultThemeAtFirstShow()
    {
        // The first showing writes the default theme's files into themes/default, names it on the
        // label and warns about nothing.
        app::TMainForm& w = r->shown();
        const QDir folder(QDir(themes()).filePath("default"));
        for (const QString& file : QStringList{"key.bmp", "co_kill.bmp", "preview.bmp", "Fonts.txt",
                                 "Fonts.def", "Colors.clr", "Colors.def"})
            QVERIFY2(folder.exists(file), qPrintable(file));
        QCOMPARE(w.findChild<QLabel*>("Label_NomeTema")->text(), "Theme [default]");
        QVERIFY(warnings().isEmpty());
        // Its picture of the key reads back as a picture.
        QVERIFY(!QImage(folder.filePath("key.bmp")).isNull());
    }

    void defaultPicturesHaveNoFringeOfTheSeeThroughColour()
    {
        r->shown();
        const QDir folder(QDir(themes()).filePath("default"));
        const QStringList pictures = folder.entryList({"*.bmp"}, QDir::Files);
        // More than five pictures are required, so a nearly empty folder cannot pass the loop
        // below without checking anything.
        QVERIFY(pictures.size() > 5);
        for (const QString& file : pictures) {
            if (file == "preview.bmp")
                continue;
            const QImage image(folder.filePath(file));
            QVERIFY2(!image.isNull(), qPrintable(file));
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Magenta itself is see-through; a blend of it is a fringe.
                    const bool fringe = c != QColor(255, 0, 255) && c.red() > c.green() + 60 &&
                                        c.blue() > c.green() + 60;
                    // For example (200, 40, 180) has red and blue both more than 60 above green
                    // and counts as a fringe; pure (255, 0, 255) is exempt, and (200, 150, 180) is
                    // not magenta-like enough.
                    QVERIFY2(!fringe, qPrintable(file + QStringLiteral(" at %1,%2").arg(x).arg(y)));
                }
            }
        }
    }

    void startWithTheSameThemeWritesNoColours()
    {
        r->shown();
        // A second window over the same folder: the first window and the archive connection are
        // dropped and the app state is reset, keeping only the program folder.
        r->window.reset();
        r->db.close();
        r->state = shared::AppState();
        r->state.programFolder = r->dir.path();
        // The colours of the theme of last time are in the archive already:
        // dressing the window writes no colours back and reads nothing again.
        app::TMainForm& again = r->make();
        QVERIFY(!again.formCreate({}));
        QVERIFY(!again.isVisible());
        // The spy is attached before the window shows, so any settings load during the showing
        // would be counted; none may happen.
        QSignalSpy loads(&again.settings(), &store::Settings::loaded);
        QTRY_VERIFY(again.isVisible());
        // What the first show queued (a report of refused files, the notice) has run.
        QVERIFY(testsupport::deliverPostedEvents());
        QCOMPARE(loads.size(), 0);
    }

    void nameOutsideTheFolderFallsBack_data()
    {
        QTest::addColumn<QString>("name");
        // A name that climbs out of the themes folder, a folder that is not there, and an empty
        // name all fall back to the default theme.
        QTest::newRow("the archive") << "../myarcs";
        QTest::newRow("gone") << "Vanished";
        QTest::newRow("empty") << "";
    }
    void nameOutsideTheFolderFallsBack()
    {
        QFETCH(QString, name);
        app::TMainForm& w = r->shown("theme_name = \"" + name + "\"");
        QCOMPARE(w.findChild<QLabel*>("Label_NomeTema")->text(), "Theme [default]");
        // The climbing name must not have had a theme file written into the folder it points at.
        QVERIFY(!QFile::exists(QDir(r->dir.path()).filePath("myarcs/Fonts.txt")));
    }

    void themeReachesTheSections()
    {
        QStringList colours = themes::colourListLines(themes::defaultSectionColours());
        colours[4] = "clRed";
        QStringList fonts = themes::defaultFontLines();
        fonts[22] = "indicatori";
        fonts[25] = "clPurple";
        makeTheme("Sunny", colours, fonts);
        app::TMainForm& w = r->shown("theme_name = \"Sunny\"");
        QCOMPARE(w.findChild<QLabel*>("Label_NomeTema")->text(), "Theme [Sunny]");
        QCOMPARE(w.settings().sectionColour(store::Settings::Section::Today), "clRed");
        // The style reads back as index 2 of the style combo, and clPurple as 0x800080 in the grid
        // theme of the Today view.
        QCOMPARE(w.findChild<QComboBox*>("ComboBox_Stile")->currentIndex(), 2);
        QCOMPARE(w.today()->gridTheme().style, calendar::GridStyle::Indicatori);
        QCOMPARE(w.today()->gridTheme().suspended, 0x800080u);
        QVERIFY(warnings().isEmpty());
    }

    void junkIsNamedOnceAfterShowing()
    {
        // The third colour line "mossy" is not a colour; random bytes then replace a picture and
        // the font file, and all three faults must be named in one warning.
        QStringList colours = themes::colourListLines(themes::defaultSectionColours());
        colours[2] = "mossy";
        makeTheme("Junk", colours, {});
        const QString folder = QDir(themes()).filePath("Junk");
        QByteArray noise(4000, '\0');
        for (char& c : noise)
            c = char(QRandomGenerator::global()->bounded(256));
        writeBytes(folder + "/add.bmp", noise);
        writeBytes(folder + "/Fonts.txt", noise);
        app::TMainForm& w = r->shown("theme_name = \"Junk\"");
        // QTRY because the warning comes only after the window has shown; it must come exactly
        // once.
        QTRY_COMPARE(warnings().size(), 1);
        const QString text = warnings().first().text;
        QVERIFY2(text.contains("add.bmp") && text.contains("Fonts.txt") &&
                     text.contains("Colors.clr, line 3"),
                 qPrintable(text));
        QVERIFY(w.isVisible());
        // The bad colour line took its default; the window is dressed whole.
        QCOMPARE(w.settings().sectionColour(store::Settings::Section::Monthly), "$0058A554");
    }

    void colourPanelStoresTheChoice()
    {
        app::TMainForm& w = r->shown();
        // The first colour dialog answers 0x123456, which is stored as $00563412 with its bytes
        // reversed (56, 34, 12). The second click finds no colour queued, which counts as a
        // cancel.
        r->prompter.colours.enqueue(0x123456);
        w.findChild<QAbstractButton*>("ShotColorButton")->click();
        QCOMPARE(w.settings().sectionColour(store::Settings::Section::OneShot), "$00563412");
        // Cancelled: nothing changes.
        w.findChild<QAbstractButton*>("ShotColorButton")->click();
        QCOMPARE(w.settings().sectionColour(store::Settings::Section::OneShot), "$00563412");

        // A list of eight lines changes nothing and says so once.
        const QString list = QDir(r->dir.path()).filePath("eight.clr");
        // A list holding only the first eight lines of the default list; opening it is refused
        // with a single warning and leaves the colours as they were.
        writeBytes(list, themes::textFileBytes(
                             themes::colourListLines(themes::defaultSectionColours()).mid(0, 8)));
        r->prompter.files.enqueue(list);
        w.findChild<QPushButton*>("SpeedButtonApriColori")->click();
        QCOMPARE(warnings().size(), 1);
        QCOMPARE(w.settings().sectionColour(store::Settings::Section::OneShot), "$00563412");

        // Saving over a file asks; "No" leaves it as it was.
        r->prompter.files.enqueue(list);
        r->prompter.answers.enqueue(false);
        w.findChild<QPushButton*>("SpeedButtonSalvaColori")->click();
        QCOMPARE(r->prompter.shown.last().text, "Overwrite \"eight.clr\"?");
        QFile file(list);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file still reads as eight lines, so the refused save wrote nothing into it.
        QCOMPARE(themes::readTextLines(file.readAll()).size(), 8);

        // The queued "Yes" answers the restore button's question; OneShot goes back to its default
        // $00A6A6D2.
        r->prompter.answers.enqueue(true);
        w.findChild<QPushButton*>("SpeedButtonRestoreColor")->click();
        QCOMPARE(w.settings().sectionColour(store::Settings::Section::OneShot), "$00A6A6D2");
    }

    void focusedFieldTakesTheSectionColour()
    {
        app::TMainForm& w = r->shown();
        // Focus events are sent directly, so no real focus is needed. On focus in the field's base
        // turns to the current section colour from the app state; on focus out it is white again
        // with black text.
        w.pageControl()->setCurrentIndex(app::TMainForm::Shot);
        auto* field = w.findChild<QLineEdit*>("Edit_Find_Shot");
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(field, &in);
        const QColor section = QColor::fromRgb(QRgb(r->state.currentSectionColour));
        QCOMPARE(field->palette().color(QPalette::Base), section);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(field, &out);
        QCOMPARE(field->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(field->palette().color(QPalette::Text), QColor(Qt::black));
    }

    void chooserAndEditorOpen()
    {
        app::TMainForm& w = r->shown();
        QString opened;
        // Each watcher is set up before its click, because the click blocks in the modal dialog
        // until the watcher rejects it.
        whenModalOpens(this, [&](QWidget* modal) { opened = modal->objectName(); });
        w.findChild<QPushButton*>("SpeedButtonCambiaTema")->click();
        QCOMPARE(opened, "TThemeForm");
        whenModalOpens(this, [&](QWidget* modal) { opened = modal->objectName(); });
        w.findChild<QPushButton*>("SpeedButtonModificaTema")->click();
        QCOMPARE(opened, "TModThemeForm");
        // Closing the editor wrote the 30 lines into the theme in use.
        QFile fonts(QDir(themes()).filePath("default/Fonts.txt"));
        QVERIFY(fonts.open(QIODevice::ReadOnly));
        QCOMPARE(themes::readTextLines(fonts.readAll()).size(), 30);
    }
};

QTEST_MAIN(TestThemeWiring)
#include "tst_themewiring.moc"
