// The frame of the program's frameless dialogs and the parts the record
// dialogs share: the attachment row's rules and its file and folder dialogs,
// the enlargeable note whose two editors hold one text, Enter as the save key.
#include "platform/testing/scriptedprompter.h"
#include "shared/appstate.h"
#include "shared/ui/attachmentrow.h"
#include "shared/ui/dialogframe.h"
#include "shared/ui/notearea.h"

#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using shared::ui::AttachmentRow;
using shared::ui::dressDialog;
using shared::ui::NoteArea;
using shared::ui::scaleDialog;

class TestDialogFrame final : public QObject
{
    Q_OBJECT

private slots:
    void scaledWithinTheScreen_data()
    {
        QTest::addColumn<QSize>("designed");
        QTest::addColumn<int>("percent");
        // The size before the screen's available area limits it.
        QTest::addColumn<QSize>("expected"); // before the screen bounds it
        QTest::newRow("100") << QSize(400, 300) << 100 << QSize(400, 300);
        QTest::newRow("150") << QSize(400, 300) << 150 << QSize(600, 450);
        // A large scale on a small screen keeps the dialog's foot in reach.
        QTest::newRow("taller than the screen") << QSize(640, 4000) << 150 << QSize(960, 6000);
        // At 100 percent only the screen cap can change the size.
        QTest::newRow("wider than the screen") << QSize(4000, 300) << 100 << QSize(4000, 300);
    }
    void scaledWithinTheScreen()
    {
        QFETCH(QSize, designed);
        QFETCH(int, percent);
        QFETCH(QSize, expected);
        QDialog dialog;
        // The font size before scaling, so that 150 percent can be checked as exactly 1.5 times
        // it.
        const qreal font = dialog.font().pointSizeF();
        scaleDialog(&dialog, designed, percent);
        const QSize screen = dialog.screen()->availableGeometry().size();
        // boundedTo takes the smaller of each dimension separately.
        QCOMPARE(dialog.size(), expected.boundedTo(screen));
        QCOMPARE(dialog.font().pointSizeF(), font * percent / 100);
    }

    void dressedDialogHasItsParts()
    {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Visible tabs"));
        // The frame colour is red and the title colour is white, so each part's palette shows
        // which of the two it follows.
        const shared::ui::DialogParts parts = dressDialog(&dialog, Qt::red, Qt::white);
        QCOMPARE(parts.title->text(), QStringLiteral("Visible tabs"));
        QCOMPARE(parts.title->objectName(), QStringLiteral("Panel_Title"));
        QVERIFY(parts.title->font().bold());
        QCOMPARE(parts.title->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(Qt::red));
        // The fields stand on the desktop's colours, not on the frame's.
        QVERIFY(parts.body->palette().color(QPalette::Window) != QColor(Qt::red));
        // The widget holding the button row stands on the frame colour.
        QCOMPARE(parts.buttons->parentWidget()->palette().color(QPalette::Window),
                 QColor(Qt::red));
        auto* ok = new QPushButton(QStringLiteral("OK"));
        parts.buttons->addWidget(ok);
        // A button added to the returned layout ends up inside the dialog.
        QCOMPARE(ok->window(), &dialog);
    }

    void attachmentRow()
    {
        QTemporaryDir program;
        shared::AppState state;
        // Paths under this folder's attachment folders are the ones the row shortens.
        state.programFolder = program.path();
        platform::ScriptedPrompter prompter;
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* field = new QLineEdit(&dialog);
        const AttachmentRow::Buttons buttons{new QToolButton(&dialog), new QToolButton(&dialog),
                                             new QToolButton(&dialog)};
        for (QWidget* w :
             {static_cast<QWidget*>(field), static_cast<QWidget*>(buttons.file),
              static_cast<QWidget*>(buttons.folder), static_cast<QWidget*>(buttons.clear)})
            layout->addWidget(w);
        auto* row = new AttachmentRow(field, buttons, prompter, state);
        dialog.move(120, 80);
        dialog.show();
        // With an empty field the clear button starts disabled.
        QVERIFY(!buttons.clear->isEnabled());

        // Setting a full path under the program folder is enough: the row rewrites the text to the
        // part after allegati and mirrors it in the tooltip.
        field->setText(program.filePath("allegati/bills/march.pdf"));
        QCOMPARE(field->text(), "bills/march.pdf");
        QCOMPARE(field->toolTip(), "bills/march.pdf");
        QVERIFY(buttons.clear->isEnabled());
        buttons.clear->click();
        QCOMPARE(field->text(), "");
        QVERIFY(!buttons.clear->isEnabled());

        // The dialog stands where it stood once the file or folder is chosen.
        const QPoint at = dialog.pos();
        // The prompter hands out queued answers; a file under attaches is stored as its bare name.
        prompter.files.enqueue(program.filePath("attaches/photo.jpg"));
        buttons.file->click();
        QCOMPARE(field->text(), "photo.jpg");
        QCOMPARE(dialog.pos(), at);
        // A folder outside the program folder keeps its full path, shown with native separators.
        prompter.files.enqueue("/home/ann/docs");
        row->attachFolder();
        QCOMPARE(field->text(), QDir::toNativeSeparators("/home/ann/docs"));
        QCOMPARE(dialog.pos(), at);
        // Cancelled: the text stays.
        buttons.folder->click();
        row->attachFile();
        QCOMPARE(field->text(), QDir::toNativeSeparators("/home/ann/docs"));
    }

    void clearButtonFollowsItsField()
    {
        QLineEdit field;
        QToolButton clear;
        field.setText("Studio");
        // Connecting while the field already holds text enables the button at once.
        shared::ui::connectClearButton(&field, &clear);
        QVERIFY(clear.isEnabled());
        clear.click();
        QCOMPARE(field.text(), "");
        QVERIFY(!clear.isEnabled());
    }

    void noteAreaMirrorsAndCarriesTheCursor()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* fields = new QWidget(&dialog);
        auto* note = new QPlainTextEdit(fields);
        auto* toggle = new QToolButton(&dialog);
        toggle->setText("+");
        auto* area = new NoteArea(fields, note, toggle, &dialog);
        layout->addWidget(toggle);
        layout->addWidget(area);
        dialog.show();
        // Waits until the dialog is active, because the focus checks below need a focused window.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QPlainTextEdit* big = area->bigNote();
        QCOMPARE(big->objectName(), "Memo_BIG");

        note->setFocus();
        // Typing in the small note already shows in the big one before it is enlarged.
        QTest::keyClicks(note, "first line");
        QCOMPARE(big->toPlainText(), "first line");
        toggle->click();
        QVERIFY(area->enlarged());
        QVERIFY(big->isVisible() && !fields->isVisible());
        QCOMPARE(toggle->text(), "-");
        // 10 is the length of "first line": the cursor position is carried into the big note.
        QCOMPARE(big->textCursor().position(), 10);
        QCOMPARE(QApplication::focusWidget(), big);

        QTest::keyClicks(big, " and more");
        QCOMPARE(note->toPlainText(), "first line and more");
        // Moving the big note's cursor to the start proves the carry back: the small note must
        // then be at 0.
        big->moveCursor(QTextCursor::Start);
        area->toggle();
        QVERIFY(!area->enlarged());
        QVERIFY(fields->isVisible());
        QCOMPARE(toggle->text(), "+");
        QCOMPARE(note->textCursor().position(), 0);
        QCOMPARE(QApplication::focusWidget(), note);
    }

    void enterRunsTheActionInsteadOfTheField()
    {
        QLineEdit watched, other;
        int runs = 0;
        // The counter counts how often Enter runs the action.
        shared::ui::EnterKeyAction enter([&runs] { ++runs; }, nullptr);
        enter.watch(&watched);
        QSignalSpy typedReturn(&watched, &QLineEdit::returnPressed);
        // Both the main Return key and the keypad Enter trigger the action.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(&watched, key);
        QTest::keyClick(&watched, Qt::Key_A);
        // A field that is not watched does not run the action.
        QTest::keyClick(&other, Qt::Key_Return);
        QCOMPARE(runs, 2);
        // The key is taken before the field sees it, so returnPressed is never emitted, while
        // other keys such as A still type.
        QCOMPARE(typedReturn.count(), 0);
        QCOMPARE(watched.text(), "a");
    }
};

QTEST_MAIN(TestDialogFrame)
#include "tst_dialogframe.moc"
